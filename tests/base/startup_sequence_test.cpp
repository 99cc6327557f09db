// The start-up sequence: stage order, add order inside a stage, reverse tear-down, run once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/startup_sequence.h"

namespace {

using base::StartupSequence;
using base::StartupStage;

TEST(StartupSequence, BuildsByStageThenAddOrderAndTearsDownInReverse) {
    std::vector<std::string> log;
    StartupSequence sequence;
    auto step = [&](StartupStage stage, const std::string& name, bool withTearDown = true) {
        StartupSequence::Action down;
        if (withTearDown) down = [&log, name] { log.push_back("-" + name); };
        EXPECT_TRUE(sequence.Add(
            stage, name, [&log, name] { log.push_back("+" + name); }, down));
    };
    // Added out of stage order, as layers add their steps.
    step(StartupStage::StyleDefaults, "styles");
    step(StartupStage::Registrations, "classes 6-77");
    step(StartupStage::GlobalUtilities, "global", false);
    step(StartupStage::FirstRegistrations, "classes 1-4");
    step(StartupStage::Registrations, "plug-ins");

    EXPECT_EQ(sequence.GetOrder(),
              (std::vector<std::string>{"global", "classes 1-4", "classes 6-77", "plug-ins", "styles"}));
    EXPECT_TRUE(sequence.Run());
    EXPECT_FALSE(sequence.Run());
    EXPECT_FALSE(sequence.Add(StartupStage::FinalConstants, "late", [] {}));
    sequence.Shutdown();
    sequence.Shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"+global", "+classes 1-4", "+classes 6-77", "+plug-ins", "+styles",
                                             "-styles", "-plug-ins", "-classes 6-77", "-classes 1-4"}));
    EXPECT_TRUE(sequence.HasRun());
}

TEST(StartupSequence, RefusesAStepWithoutBuild) {
    StartupSequence sequence;
    EXPECT_FALSE(sequence.Add(StartupStage::Application, "nothing", {}));
    EXPECT_TRUE(sequence.GetOrder().empty());
}

}  // namespace
