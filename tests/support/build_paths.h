// Paths of the build that the tests read, each defined for the programs that read it by
// trellane_build_paths in their CMakeLists.txt (a program that reads one it does not define fails
// to link).
#pragma once

namespace testsupport {

// The source tree (the demo project, the suppression files).
extern const char kSourceDir[];
// The named mutex holder program of the platform tests.
extern const char kMutexHolderPath[];

}  // namespace testsupport
