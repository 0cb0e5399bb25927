// ProgramEnd: the exit-handler protocol, the module end routines, and a stop
// raised while the sequence runs.
#include "tests/runtime/runtime_test_support.h"

namespace {

std::vector<std::string> Log;

// Handlers installed by the protocol: each keeps the head it found and puts
// it back first thing, and logs the PendingIoError it found.  The second
// leaves a code pending, which must not reach the first.
ExitRoutine SavedBeforeFirst;
ExitRoutine SavedBeforeSecond;

void FirstHandler() {
  ExitHandler = SavedBeforeFirst;
  Log.push_back("first handler, pending " + std::to_string(PendingIoError));
}

void SecondHandler() {
  ExitHandler = SavedBeforeSecond;
  Log.push_back("second handler, pending " + std::to_string(PendingIoError));
  PendingIoError = 8;
}

// Does not put the saved head back: the chain ends here.
void CuttingHandler() { Log.push_back("cutting handler"); }

void StoppingHandler() {
  ExitHandler = SavedBeforeSecond;
  Log.push_back("stopping handler");
  RunTimeErrorStop(300, 0x4321, nullptr);
}

void InstallFirst(ExitRoutine routine) {
  SavedBeforeFirst = ExitHandler;
  ExitHandler = routine;
}

void InstallSecond(ExitRoutine routine) {
  SavedBeforeSecond = ExitHandler;
  ExitHandler = routine;
}

void StartA() { Log.push_back("start A, started " + std::to_string(ModuleTable.startedCount)); }
void StartB() { Log.push_back("start B, started " + std::to_string(ModuleTable.startedCount)); }
void EndA() { Log.push_back("end A, started " + std::to_string(ModuleTable.startedCount)); }
void EndC() { Log.push_back("end C, started " + std::to_string(ModuleTable.startedCount)); }
void StoppingEndC() {
  Log.push_back("stopping end C");
  RunTimeErrorStop(301, 0x4322, nullptr);
}

const Module ThreeModules[] = {{StartA, EndA}, {StartB, nullptr}, {nullptr, EndC}};
const Module ThreeModulesStoppingAtEnd[] = {{StartA, EndA}, {StartB, nullptr}, {nullptr, StoppingEndC}};

class EndSequenceTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Log.clear();
  }
  static void UseModules(const Module* modules) {
    ModuleTable.moduleCount = 3;
    ModuleTable.startedCount = 0;
    ModuleTable.modules = modules;
  }
};

TEST_F(EndSequenceTest, StartModulesRunsStartRoutinesInOrderCountingEach) {
  UseModules(ThreeModules);
  StartModules();
  EXPECT_EQ(Log, (std::vector<std::string>{"start A, started 0", "start B, started 1"}));
  EXPECT_EQ(ModuleTable.startedCount, 3);
}

TEST_F(EndSequenceTest, SystemModuleBindsTheStreamsAndClearsThePendingCode) {
  std::memset(&ReportStream, 0, sizeof ReportStream);
  PendingIoError = 5;
  StartModules();
  EXPECT_EQ(ModuleTable.moduleCount, 1);
  EXPECT_EQ(ModuleTable.modules[0].end, nullptr);
  EXPECT_EQ(ModuleTable.startedCount, 1);
  EXPECT_EQ(ReportStream.mode, Writing);
  EXPECT_EQ(PendingIoError, 0);
}

TEST_F(EndSequenceTest, NormalEndRunsHandlersNewestFirstThenEndRoutinesLastStartedFirst) {
  UseModules(ThreeModules);
  StartModules();
  Log.clear();
  InstallFirst(FirstHandler);
  InstallSecond(SecondHandler);
  Record.trapFilter = TrapFilter;
  PendingIoError = 9;

  EXPECT_EQ(RunToExit(ProgramEnd), 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"second handler, pending 0", "first handler, pending 0",
                                           "end C, started 2", "end A, started 0"}));
  EXPECT_EQ(Record.writeCount, 0);
  EXPECT_EQ(Record.exitCount, 1);
  EXPECT_EQ(Record.trapFilter, nullptr);
  EXPECT_EQ(ExitHandler, nullptr);
}

TEST_F(EndSequenceTest, HandlerThatDoesNotPutTheHeadBackCutsTheChain) {
  InstallFirst(FirstHandler);
  InstallSecond(CuttingHandler);
  EXPECT_EQ(RunToExit(ProgramEnd), 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"cutting handler"}));
}

// A stop inside the sequence starts it again with the new code: what already
// ran (the detached handler, the ended module) does not run again, the rest
// runs once, and the report is the new stop's.
TEST_F(EndSequenceTest, StopInsideAHandlerStartsTheSequenceAgainRunningNothingTwice) {
  UseModules(ThreeModules);
  StartModules();
  Log.clear();
  InstallFirst(FirstHandler);
  InstallSecond(StoppingHandler);
  EXPECT_EQ(RunToExit([] { RunTimeErrorStop(106, 0x1234, nullptr); }), 300);
  EXPECT_EQ(Log, (std::vector<std::string>{"stopping handler", "first handler, pending 0",
                                           "end C, started 2", "end A, started 0"}));
  EXPECT_EQ(Written(), Report(300, 0x4321, ""));
  EXPECT_EQ(Record.exitCount, 1);
}

TEST_F(EndSequenceTest, StopInsideAnEndRoutineStartsTheSequenceAgainRunningNothingTwice) {
  UseModules(ThreeModulesStoppingAtEnd);
  StartModules();
  Log.clear();
  InstallFirst(FirstHandler);
  EXPECT_EQ(RunToExit(ProgramEnd), 301);
  EXPECT_EQ(Log, (std::vector<std::string>{"first handler, pending 0", "stopping end C",
                                           "end A, started 0"}));
  EXPECT_EQ(Written(), Report(301, 0x4322, ""));
}

TEST_F(EndSequenceTest, HandlerTellsAnEndByErrorFromTheNormalEnd) {
  static std::vector<unsigned> seen;
  seen.clear();
  static ExitRoutine saved;
  saved = ExitHandler;
  ExitHandler = [] {
    ExitHandler = saved;
    seen.push_back(ErrorCode);
    seen.push_back(ErrorLocation != 0);
  };
  EXPECT_EQ(RunToExit([] { RunTimeErrorStop(202, 0x10, nullptr); }), 202);
  EXPECT_EQ(seen, (std::vector<unsigned>{202, 1}));
}

// After a stop, what was typed ahead answers nothing: the stream's buffer
// and the system's unread input are dropped once, after the report (the
// writes it made), also when the stop came inside the sequence or wrote no
// report.  A normal end leaves both as they are.
TEST_F(EndSequenceTest, AStopDiscardsWhatWasTypedAheadOnceAfterItsReport) {
  const struct {
    const char* name;
    void (*end)();
    int status;
    int32_t discards;
  } rows[] = {
      {"a normal end", [] { ProgramEnd(); }, 0, 0},
      {"a stop", [] { RunTimeErrorStop(106, 0x1234, nullptr); }, 106, 1},
      {"a stop with no location", [] { RunTimeErrorStop(216, 0, nullptr); }, 216, 1},
      {"a stop inside a handler", [] {
         InstallSecond(StoppingHandler);
         RunTimeErrorStop(106, 0x1234, nullptr);
       }, 300, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    std::memcpy(InputStream.data, "1,5\r\n20\r\n", 9);
    InputStream.fillLevel = 9;
    InputStream.position = 3;
    EXPECT_EQ(RunToExit(row.end), row.status);
    EXPECT_EQ(Record.discardCount, row.discards);
    EXPECT_EQ(InputStream.position, row.discards > 0 ? 9 : 3);
    if (row.discards == 0) continue;
    EXPECT_EQ(Record.discardHandle, InputStream.osHandle);
    EXPECT_EQ(Record.writesBeforeDiscard, Record.writeCount);
  }
}

// In a window of the program's own, a console control event (Ctrl-C, the
// window closed) during the wait after a report ends the process with the
// stop's number: the last stop's, where one came inside the sequence.  A
// normal end and a stop that wrote no report do not wait, and change
// nothing.
TEST_F(EndSequenceTest, AConsoleEventAtTheWaitAfterAReportEndsWithTheLastStopsNumber) {
  const struct {
    const char* name;
    void (*end)();
    int status;
    bool asked;
  } rows[] = {
      {"a normal end", [] { ProgramEnd(); }, 0, false},
      {"a stop", [] { RunTimeErrorStop(106, 0x1234, nullptr); }, 106, true},
      {"a stop with no location", [] { RunTimeErrorStop(216, 0, nullptr); }, 216, false},
      {"a stop inside a handler", [] {
         InstallSecond(StoppingHandler);
         RunTimeErrorStop(106, 0x1234, nullptr);
       }, 300, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    Script.aloneOnConsole = true;
    EXPECT_EQ(RunToExit(row.end), row.status);
    EXPECT_EQ(Record.consoleEventEndCount, row.asked ? 1 : 0);
    if (row.asked) EXPECT_EQ(Record.consoleEventStatus, row.status);
  }
}

}  // namespace
