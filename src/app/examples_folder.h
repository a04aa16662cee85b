#pragma once
// Where the example projects of the interaction command are: installed beside
// the program (share/cwr-bridge/examples), or in the source tree of a build
// that was not installed.
#include <QString>

namespace cwr::app {

// The folder holding the examples; empty when there is none.
QString ExamplesFolder();

}  // namespace cwr::app
