// The built-in library's start-up steps: the tables are complete once the sequence has run.
#include <gtest/gtest.h>

#include "base/startup_sequence.h"
#include "builtins/builtin_dispatch.h"
#include "builtins/locale_lists.h"
#include "builtins/startup_steps.h"

namespace {

TEST(BuiltinsStartup, TablesAreCompleteAfterTheLanguageStage) {
    base::StartupSequence sequence;
    builtins::AddStartupSteps(sequence);
    EXPECT_EQ(sequence.GetOrder(),
              (std::vector<std::string>{"common functions", "math functions", "project decryptor"}));
    ASSERT_TRUE(sequence.Run());
    EXPECT_EQ(builtins::CommonMethodTable().GetSize(), 175);
    EXPECT_EQ(builtins::MathMethodTable().GetSize(), 31);
    EXPECT_EQ(CNLocale::GetAllLocales().size(), CNLocale::GetLocaleList().size());
    EXPECT_FALSE(CNLocale::GetAllLocales().empty());
    sequence.Shutdown();
}

}  // namespace
