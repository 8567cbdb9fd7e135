/*
 * Covers the pure rules behind sound playback: turning a volume percent into a two-channel level,
 * and building the command strings that open and play a file under one alias.
 */
#include <gtest/gtest.h>

#include <optional>

#include "system/SoundRules.h"

using namespace kestro;

namespace {

// Both 16-bit halves get percent * 65535 / 100, rounded down. For example, 1 gives 655 (0x028F)
// and 50 gives 32767 (0x7FFF). Percents outside 0 to 100 yield no level.
TEST(SoundRulesTest, WaveVolumeSetsBothChannels) {
    const struct { int32_t percent; std::optional<uint32_t> level; } cases[] = {
        {0, 0u},
        {1, 0x028F028Fu},  // 65535 / 100 rounds down
        {50, 0x7FFF7FFFu},
        {100, 0xFFFFFFFFu},
        {101, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(WaveVolumeLevel(c.percent), c.level);
    }
}

// The path is wrapped in quotes so spaces stay inside it. Both commands name the alias PlayMe, and
// wait is appended only when asked.
TEST(SoundRulesTest, CommandsNameTheOneAlias) {
    EXPECT_EQ(SoundOpenCommand("C:\\a b\\c.wav"), "open \"C:\\a b\\c.wav\" alias PlayMe");
    EXPECT_EQ(SoundPlayCommand(false), "play PlayMe");
    EXPECT_EQ(SoundPlayCommand(true), "play PlayMe wait");
}

}  // namespace
