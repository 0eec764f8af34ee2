"""Every file the generator makes, kept by its path under assets/ until all are written at once:
a scene that a later step adds to (snow, flakes) is changed in memory, never read back."""
import json
import os


class AssetSet:
    def __init__(self):
        self.files = {}

    def add(self, rel, content):
        """`content`: data written as JSON, or bytes or text written as they are."""
        assert rel not in self.files, "%s is made twice" % rel
        self.files[rel] = content

    def write(self, root):
        for rel, content in self.files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            if isinstance(content, bytes):
                with open(path, "wb") as f:
                    f.write(content)
            elif isinstance(content, str):
                with open(path, "w", encoding="utf-8") as f:
                    f.write(content)
            else:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(json.dumps(content, indent=1, ensure_ascii=False) + "\n")
