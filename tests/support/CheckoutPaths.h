#pragma once
// Where the tests and benchmarks find the checkout's files and the programs
// of the build. The paths are compiled into one generated file
// (tests/CheckoutPaths.cmake) rather than passed to every compile, so that a
// second checkout at another path hits the compiler cache for everything
// else.

namespace orv::test {

// The checkout's top folder (res/, content/, tests/ under it).
const char* sourceRoot();
// tests/data.
const char* testDataDir();
// The development server's fixtures, tools/devserver/fixtures.
const char* devserverFixturesDir();
// The battle library's fixtures, tests/battle/fixtures, and two of them.
const char* battleFixturesDir();
const char* battleSkirmishFixture();
const char* battleFieldFixture();
// The fuzz targets' seed inputs, tests/fuzz/corpus.
const char* fuzzCorpusDir();
// The built programs: the development server, the headless battle runner and
// the client (empty when the client is built without the tester entries, the
// only way a second client signs in by itself).
const char* devserverProgram();
const char* battleRunner();
const char* clientProgram();

}  // namespace orv::test
