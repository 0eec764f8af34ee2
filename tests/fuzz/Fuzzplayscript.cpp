// A play script (JSON lines).
#include <cstddef>
#include <cstdint>
#include <string>
#include "FuzzSetup.h"
#include "platform/runtime/PlayScript.h"

// Parses each input's bytes as the text of a play script, into a PlayScript made anew each time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarla::PlayScript script;
    (void)script.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.jsonl");
    return 0;
}
