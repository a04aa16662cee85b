// Feeds any bytes to the interaction project reader. Every text must either be
// refused with a line inside the text and a key and expectation, or be read
// into a project whose geometry the model can mesh.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "interaction/io/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace cwr::interaction;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    Project project;
    ProjectFileError error;
    if (!ReadProject(text, project, error)) {
        const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
        if (error.line < 1 || error.line > lines || error.expected.empty()) std::abort();
        return 0;
    }
    if (project.decks.empty() || project.supports.size() < 2) std::abort();
    for (const auto& deck : project.decks)
        if (deck.fixed.size() != deck.spans.size() + 1) std::abort();
    return 0;
}
