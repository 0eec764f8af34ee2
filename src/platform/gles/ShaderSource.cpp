/*
 * Builds the full text of a GLSL ES shader and translates compiler messages back to the files it
 * came from. A generated prelude with the version, defines and precisions goes first, followed by
 * the source with its includes pasted in. For each line of the result, ShaderSource::lines records
 * a file index and a line number in that file, and describeCompileLog looks them up. Whatever adds
 * a line to the text must therefore add an entry to that table, in the same order.
 */
#include "platform/gles/ShaderSource.h"
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace tarla::gles {
const char* stageName(ShaderStage stage) {
    switch (stage) {
        case ShaderStage::Vertex: return "vertex";
        case ShaderStage::Fragment: return "fragment";
        case ShaderStage::Compute: return "compute";
    }
    return "?";
}

namespace {
// The order matters: GLSL ES wants #version on the first line, and #extension lines ahead of the
// precision statements.
std::string prelude(ShaderStage stage, const std::vector<std::string>& defines, const std::string& extensions) {
    std::string s = "#version 310 es\n";
    s += extensions;
    switch (stage) {
        case ShaderStage::Vertex: s += "#define TARLA_VERTEX 1\n"; break;
        case ShaderStage::Fragment: s += "#define TARLA_FRAGMENT 1\n"; break;
        case ShaderStage::Compute: s += "#define TARLA_COMPUTE 1\n"; break;
    }
    s += "#define TARLA_GROUP_SIZE 32\n";
    for (const std::string& d : defines) {
        // "FOG" becomes "#define FOG 1" and "COUNT=4" becomes "#define COUNT 4"; only the first
        // '=' splits, so a value may contain more of them.
        auto eq = d.find('=');
        if (eq == std::string::npos) s += "#define " + d + " 1\n";
        else s += "#define " + d.substr(0, eq) + " " + d.substr(eq + 1) + "\n";
    }
    s += "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
    if (stage == ShaderStage::Compute)
        s += "precision highp image2D;\nprecision highp iimage2D;\nprecision highp uimage2D;\n";
    return s;
}

std::string_view trimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

// A directive line "#name ..." (spaces allowed after '#'); returns the rest after the name.
bool directive(std::string_view line, std::string_view name, std::string_view& rest) {
    line = trimLeft(line);
    if (line.empty() || line[0] != '#') return false;
    line = trimLeft(line.substr(1));
    if (line.substr(0, name.size()) != name) return false;
    rest = trimLeft(line.substr(name.size()));
    return true;
}

// Expands one source file and its includes, depth first, into body and origins, which grow
// together through emit. It holds references to the reader and the result, so both must outlive
// it.
struct Expander {
    const SourceReader& read;
    ShaderSource& out;
    std::string extensions;
    std::string body;
    std::vector<ShaderSource::Origin> origins;
    int depth = 0;

    void emit(const std::string& line, int file, int lineNo) {
        body += line;
        body += "\n";
        origins.push_back({file, lineNo});
    }

    Checked expand(const std::string& path, const std::string& text) {
        // The root file is depth 1, so the seventeenth level fails; this is also what ends a file
        // that includes itself. Error returns leave depth raised, which is harmless as they
        // abandon the whole expansion.
        if (++depth > 16) return DataError{path, "", 0, "includes nested too deep"};
        // Taken before the push, so it is this file's own index. A file included twice is listed
        // twice.
        int fileIndex = static_cast<int>(out.files.size());
        out.files.push_back(path);
        std::istringstream lines(text);
        std::string line;
        int lineNo = 0;
        while (std::getline(lines, line)) {
            ++lineNo;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::string_view rest;
            if (directive(line, "version", rest)) {
                emit("", fileIndex, lineNo);  // the prelude has the version
                continue;
            }
            if (directive(line, "extension", rest)) {
                // Moved up into the prelude, since an extension has to be declared before any
                // other code; a blank line stays in its place. This works for included files as
                // well.
                extensions += line + "\n";
                emit("", fileIndex, lineNo);
                continue;
            }
            if (directive(line, "include", rest)) {
                if (rest.size() < 2 || rest.front() != '"' || rest.find('"', 1) == std::string_view::npos)
                    return DataError{path, "", lineNo, "#include needs a \"path\""};
                // Only the text between the first two quotes counts. The path goes to the reader
                // as written, not joined to the folder of the including file.
                std::string included(rest.substr(1, rest.find('"', 1) - 1));
                DataResult<std::string> includedText = read(included);
                if (!includedText)
                    return DataError{path, "", lineNo, "#include \"" + included + "\": " + includedText.error().text()};
                // The included lines take the place of the directive, which leaves no line of its
                // own.
                if (Checked inner = expand(included, *includedText); !inner) return inner;
                continue;
            }
            emit(line, fileIndex, lineNo);
        }
        --depth;
        return {};
    }
};
}  // namespace

DataResult<ShaderSource> assembleShaderSource(ShaderStage stage, const std::string& path,
                                              const std::vector<std::string>& defines, const SourceReader& read) {
    ShaderSource out;
    // Index 0 is reserved for the prelude, so the root file gets index 1.
    out.files.push_back("(prelude)");
    DataResult<std::string> text = read(path);
    if (!text) return DataError{path, "", 0, text.error().text()};
    Expander e{read, out, {}, {}, {}, 0};
    if (Checked expanded = e.expand(path, *text); !expanded) return expanded;
    // Built only after the expansion, because the extensions are not all known until every include
    // has been read.
    std::string head = prelude(stage, defines, e.extensions);
    int headLines = 0;
    for (char c : head) headLines += c == '\n' ? 1 : 0;
    for (int i = 1; i <= headLines; ++i) out.lines.push_back({0, i});
    out.lines.insert(out.lines.end(), e.origins.begin(), e.origins.end());
    out.text = head + e.body;
    return out;
}

// For text already in memory: it is appended unchanged, so includes are not expanded and a
// #version line is not removed.
ShaderSource shaderSourceFromText(ShaderStage stage, std::string_view name, std::string_view text,
                                  const std::vector<std::string>& defines) {
    ShaderSource out;
    out.files = {"(prelude)", std::string(name)};
    std::string head = prelude(stage, defines, "");
    int headLines = 0;
    for (char c : head) headLines += c == '\n' ? 1 : 0;
    for (int i = 1; i <= headLines; ++i) out.lines.push_back({0, i});
    int line = 0;
    for (char c : text) line += c == '\n' ? 1 : 0;
    // One more than the newlines, to cover a last line without one: "a\nb" has one newline and two
    // lines.
    for (int i = 1; i <= line + 1; ++i) out.lines.push_back({1, i});
    out.text = head + std::string(text);
    return out;
}

std::string describeCompileLog(const std::string& log, const ShaderSource& source) {
    std::istringstream lines(log);
    std::string line, out;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        // Mesa: "1:12(5): error: ..."; others: "ERROR: 1:12: ...".
        std::string_view v = line;
        std::string prefix;
        if (v.substr(0, 7) == "ERROR: ") {
            prefix = "error: ";
            v = v.substr(7);
        }
        size_t i = 0;
        auto number = [&](int& n) {
            size_t start = i;
            while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) ++i;
            if (i == start) return false;
            n = std::atoi(std::string(v.substr(start, i - start)).c_str());
            return true;
        };
        int file = 0, lineNo = 0;
        // Both numbers must be there for a line to be rewritten; others are kept as they are. The
        // file number from the log is only parsed, then replaced by the table's.
        if (number(file) && i < v.size() && v[i] == ':' && (++i, number(lineNo))) {
            // The line counts through the whole assembled text; find where it came from.
            if (lineNo >= 1 && static_cast<size_t>(lineNo) <= source.lines.size()) {
                file = source.lines[static_cast<size_t>(lineNo - 1)].file;
                lineNo = source.lines[static_cast<size_t>(lineNo - 1)].line;
            } else {
                // A number outside the table cannot be traced, so it is shown as it came, under
                // "(unknown)".
                file = -1;
            }
            // Skips the column in parentheses. If the bracket never closes, i runs past the end,
            // which the std::min below allows for.
            if (i < v.size() && v[i] == '(') {
                while (i < v.size() && v[i] != ')') ++i;
                ++i;
            }
            if (i < v.size() && v[i] == ':') ++i;
            std::string_view message = trimLeft(v.substr(std::min(i, v.size())));
            std::string fileName = file >= 0 && static_cast<size_t>(file) < source.files.size()
                                       ? source.files[static_cast<size_t>(file)]
                                       : "(unknown)";
            out += fileName + ":" + std::to_string(lineNo) + ": " + prefix + std::string(message) + "\n";
        } else {
            out += line + "\n";
        }
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}
}  // namespace tarla::gles
