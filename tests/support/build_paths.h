// Paths of the build that the tests and benchmarks read, each defined for the programs that read it by
// trellane_build_paths in their CMakeLists.txt (a program that reads one it does not define fails
// to link).
#pragma once

namespace testsupport {

// The source tree (the demo project, the suppression files) and the build folder.
extern const char kSourceDir[];
extern const char kBinaryDir[];
// The cmake program that configured the build.
extern const char kCMakeCommand[];
// Programs the tests start.
extern const char kBrowserPath[];
extern const char kMutexHolderPath[];
extern const char kDayReportPeerPath[];
extern const char kSummaryReportPeerPath[];
extern const char kClassTablesPath[];
// The benchmarks' source folder (their peers' scripts and workloads) and the smallest widget
// program the start-up bench runs beside ours.
extern const char kBenchDir[];
extern const char kMinimalWidgetWindowPath[];
// The folder of the core tests' plug-in libraries.
extern const char kTestPluginDir[];

}  // namespace testsupport
