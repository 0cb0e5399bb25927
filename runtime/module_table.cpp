/*
 * Runs the modules' start routines from a constant table, tracking progress in ModuleTable.
 */
#include "runtime/module_table.h"

#include "console/text_stream.h"

namespace {

const Module SystemModules[] = {
    {BindStandardStreams, nullptr},
};

}  // namespace

ModuleTableRecord ModuleTable = {sizeof SystemModules / sizeof SystemModules[0], 0, SystemModules};

void StartModules() {
  for (int32_t i = 0; i < ModuleTable.moduleCount; ++i) {
    ModuleRoutine start = ModuleTable.modules[i].start;
    if (start != nullptr) start();
    // Set only after start returns: a module whose start ends the program stays uncounted.
    ModuleTable.startedCount = i + 1;
  }
}
