// Every benchmark runs in a temporary work folder of its own, made before main() and removed
// after it: the settings files the procedures write never land where the benchmark started.
#include "support/WorkFolder.h"

namespace {
const testsupport::WorkFolder work;
}
