/*
 * Writes input events as lines of JSON while the game runs, each preceded by a wait when frames
 * have passed since the last one. The event methods share scriptFrame_, which reach() moves
 * forward, so events must come in the order of their frames. A failed write only sets failed_,
 * which close() reports.
 */
#include "platform/runtime/PlayRecorder.h"
#include <cerrno>
#include <cstring>

namespace tarla {
PlayRecorder::~PlayRecorder() { close(); }

Checked PlayRecorder::open(const std::string& path, float frameTime) {
    // Ends a recording still under way, so its file is not leaked.
    close();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return DataError{path, "", 0, std::string("cannot write the recording: ") + std::strerror(errno)};
    path_ = path;
    scriptFrame_ = 1;
    failed_ = false;
    char text[64];
    // Nine significant digits bring a float back exactly.
    std::snprintf(text, sizeof text, "{\"frame_time\": %.9g}", double(frameTime));
    line(text);
    return {};
}

bool PlayRecorder::close(long long lastFrame) {
    // With no file open, this repeats the result of the last recording.
    if (!file_) return !failed_;
    reach(lastFrame);
    if (std::fflush(file_) != 0) failed_ = true;
    // Output is buffered, so a full disk may show only at the flush or here.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

void PlayRecorder::line(const char* text) {
    if (!file_) return;
    if (std::fputs(text, file_) < 0 || std::fputc('\n', file_) == EOF) failed_ = true;
}

// With scriptFrame_ at 1, an event in frame 4 writes a wait of 3; more events in frame 4 add none.
void PlayRecorder::reach(long long frame) {
    if (frame <= scriptFrame_) return;
    char text[48];
    std::snprintf(text, sizeof text, "{\"wait\": %lld}", frame - scriptFrame_);
    line(text);
    scriptFrame_ = frame;
}

void PlayRecorder::heardKey(long long frame, Key key, bool down) {
    if (!file_ || key == Key::Unknown) return;
    reach(frame);
    char text[64];
    std::snprintf(text, sizeof text, "{\"key\": \"%.*s\", \"down\": %s}", int(keyName(key).size()), keyName(key).data(),
                  down ? "true" : "false");
    line(text);
}

void PlayRecorder::heardPointer(long long frame, PointerEvent::Kind kind, vec2 p, int id) {
    if (!file_) return;
    reach(frame);
    // Positions keep all of a float's digits, so the replay lands on the same pixel fractions.
    char text[128];
    const char* down = kind == PointerEvent::Kind::Down ? ", \"down\": true"
                       : kind == PointerEvent::Kind::Up ? ", \"down\": false"
                                                        : "";
    std::snprintf(text, sizeof text, "{\"pointer\": [%.9g, %.9g]%s, \"id\": %d}", double(p.x), double(p.y), down, id);
    line(text);
}

void PlayRecorder::heardAcceleration(long long frame, vec3 a) {
    if (!file_) return;
    reach(frame);
    char text[128];
    std::snprintf(text, sizeof text, "{\"sensor\": [%.9g, %.9g, %.9g]}", double(a.x), double(a.y), double(a.z));
    line(text);
}
}  // namespace tarla
