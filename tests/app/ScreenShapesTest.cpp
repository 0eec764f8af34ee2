// The menu, the HUD and the panels laid out on the screen shapes phones and tablets have: every
// control and label inside the screen's safe area, no two controls over each other, no control
// or HUD label over the minimap. Read from the dump's UI rectangles (window pixels, bottom left).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <map>
#include <string>
#include "RunTarla.h"
#include "TempDir.h"

namespace tarla {
namespace {
using nlohmann::json;

struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& o) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > 0.5 && std::min(y1, o.y1) - std::max(y0, o.y0) > 0.5;
    }
    bool inside(const Box& o) const { return x0 >= o.x0 - 0.5 && y0 >= o.y0 - 0.5 && x1 <= o.x1 + 0.5 && y1 <= o.y1 + 0.5; }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.x0 << ", " << b.y0 << ", " << b.x1 << ", " << b.y1 << "]";
}

struct Shape {
    int width, height;
    int left, top, right, bottom;  // safe-area insets
};

std::string describe(const Shape& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " inset " + std::to_string(s.left) + "," +
           std::to_string(s.top) + "," + std::to_string(s.right) + "," + std::to_string(s.bottom);
}

// What of one scene's UI the player can meet: the elements of each panel that are active (with
// their parents), whether or not that panel is showing now.
struct Element {
    std::string path;
    Box box;
    bool pointer = false;
    bool text = false;
};

std::vector<Element> activeElements(const json& dump) {
    std::map<std::string, bool> active;
    for (const json& o : dump["objects"]) active[o["path"]] = o["active"];
    std::vector<Element> out;
    for (const json& o : dump["objects"]) {
        if (!o.contains("rect")) continue;
        const std::string path = o["path"];
        bool on = true;
        for (size_t at = path.find('/'); at != std::string::npos && on; at = path.find('/', at + 1))
            on = active[path.substr(0, at)];
        if (!on || !o["active"]) continue;
        const json& r = o["rect"];
        Element e{path, {r[0], r[1], r[2], r[3]}, o.value("pointer", false),
                  o.contains("text") && !o["text"].get<std::string>().empty()};
        out.push_back(e);
    }
    return out;
}

bool related(const std::string& a, const std::string& b) {
    return a.rfind(b + "/", 0) == 0 || b.rfind(a + "/", 0) == 0;
}
std::string panelOf(const std::string& path) { return path.substr(0, path.find('/')); }

void checkLayout(const json& dump, const Shape& s, bool hasMinimap) {
    const Box safe{double(s.left), double(s.bottom), double(s.width - s.right), double(s.height - s.top)};
    // The minimap: 3% in, 5% down, 18% of the width by 28% of the height of the safe area.
    const double sw = safe.x1 - safe.x0, sh = safe.y1 - safe.y0;
    const Box minimap{safe.x0 + 0.03 * sw, safe.y1 - 0.05 * sh - 0.28 * sh, safe.x0 + 0.21 * sw, safe.y1 - 0.05 * sh};
    // A panel's backdrop covers the whole of it, under its controls.
    std::vector<Element> all = activeElements(dump);
    ASSERT_FALSE(all.empty());
    std::erase_if(all, [&](const Element& e) { return safe.inside(e.box); });
    for (const Element& e : all) {
        if (!e.pointer && !e.text) continue;
        EXPECT_TRUE(e.box.inside(safe)) << e.path << " " << e.box << " is not inside " << safe;
        if (hasMinimap && panelOf(e.path) == "HudPanel") {
            EXPECT_FALSE(e.box.overlaps(minimap)) << e.path << " " << e.box << " covers the minimap " << minimap;
        }
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Element &a = all[i], &b = all[j];
            if (panelOf(a.path) != panelOf(b.path) || related(a.path, b.path)) continue;
            // Controls apart from each other, and HUD labels off the controls.
            const bool hudLabel = panelOf(a.path) == "HudPanel" && ((a.text && b.pointer) || (a.pointer && b.text));
            if (!(a.pointer && b.pointer) && !hudLabel) continue;
            EXPECT_FALSE(a.box.overlaps(b.box)) << a.path << " " << a.box << " and " << b.path << " " << b.box;
        }
}

TEST(ScreenShapesTest, EveryControlStaysOnScreenAndClearOfTheOthers) {
    const Shape shapes[] = {
        {1280, 720, 0, 0, 0, 0},     {2340, 1080, 0, 0, 0, 0}, {2048, 1536, 0, 0, 0, 0},
        {2340, 1080, 90, 0, 90, 40},  // a phone held sideways: a notch at each side, the home bar below
        {800, 480, 0, 0, 0, 0},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(describe(s));
        testing::TempDir dir;
        const std::string script = "{\"wait\": 2}\n{\"dump\": \"" + dir.file("menu.json") +
                                   "\"}\n{\"press\": \"LevelButton1\"}\n{\"wait_scene\": \"level1\"}\n{\"wait\": 2}\n{\"dump\": \"" +
                                   dir.file("level.json") + "\"}\n";
        const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        const std::string insets = std::to_string(s.left) + "," + std::to_string(s.top) + "," + std::to_string(s.right) +
                                   "," + std::to_string(s.bottom);
        const testing::Finished r =
            testing::runTarla({"--headless", "--no-render", "--size", size, "--safe-area", insets, "--prefs",
                               dir.file("p.db"), "--play", dir.write("play.jsonl", script)});
        ASSERT_EQ(r.exitCode, 0) << r.describe();
        checkLayout(json::parse(testing::readFile(dir.file("menu.json"))), s, false);
        checkLayout(json::parse(testing::readFile(dir.file("level.json"))), s, true);
    }
}
}  // namespace
}  // namespace tarla
