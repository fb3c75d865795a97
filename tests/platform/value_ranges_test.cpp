// The ranges every layer applies to what the game hands it.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/value_ranges.h"

TEST(ValueRanges, IntensityIsKeptTo0Through255) {
    // Pairs sit on both ends and one step beyond: 256 must stop at 255, where cutting it to eight
    // bits would give 0.
    const std::vector<std::pair<int, int>> cases = {{-5, 0}, {0, 0}, {1, 1}, {128, 128}, {255, 255}, {256, 255},
                                                    {INT_MAX, 255}};
    for (auto [given, kept] : cases) EXPECT_EQ(clamp_intensity(given), kept) << given;
}

TEST(ValueRanges, VolumeIsAFactorOfTheFullScaleRounded) {
    struct Case {
        int volume, full, scaled;
    } cases[] = {
        {0, 128, 0}, {100, 128, 128}, {50, 128, 64}, {1, 128, 1}, {30, 128, 38},  // 38.4
        {70, 128, 90},                                                            // 89.6
        {-10, 128, 0}, {150, 128, 128}, {37, 100, 37}, {101, 100, 100},
    };
    // Volume is a percentage held to 0 through 100 before or after scaling: 150 of 128 gives 128,
    // and 70 gives 90, which truncation would make 89.
    for (const Case& c : cases) EXPECT_EQ(scale_volume(c.volume, c.full), c.scaled) << c.volume << " of " << c.full;
}

TEST(ValueRanges, RandomBoundsInEitherOrderNameOneRange) {
    for (auto [a, b] : std::vector<std::pair<int, int>>{{1, 105}, {105, 1}}) {
        const RandomRange r = RandomRange::of(a, b);
        EXPECT_EQ(r.min, 1);
        EXPECT_EQ(r.max, 105);
        EXPECT_EQ(r.size(), 105u);
        EXPECT_TRUE(r.holds(1) && r.holds(105));
        EXPECT_FALSE(r.holds(0) || r.holds(106));
    }
    EXPECT_EQ(RandomRange::of(7, 7).size(), 1u);
    // The full int range has 2^32 values, one more than 32 bits can count, so a 32-bit size would
    // wrap to 0.
    EXPECT_EQ(RandomRange::of(INT_MAX, INT_MIN).size(), std::uint64_t{1} << 32);
}

// Words handed out in order.
struct Words {
    std::vector<std::uint32_t> words;
    std::size_t next = 0;
    // Running out of words throws from at(), so a pick that draws more than expected fails the
    // test.
    std::uint32_t operator()() { return words.at(next++); }
};

TEST(ValueRanges, APickIsEveryValueEquallyOften) {
    // Consecutive words fall on every value of the range in turn.
    Words counting;
    for (std::uint32_t w = 0; w < 500; ++w) counting.words.push_back(w);
    std::map<int, int> seen;
    const RandomRange r = RandomRange::of(5, 1);
    // 500 picks from 500 words leave no room for a rejected word; word 7 gives 1 + 7 % 5 = 3.
    for (int i = 0; i < 500; ++i) ++seen[r.pick(counting)];
    EXPECT_EQ(seen, (std::map<int, int>{{1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100}}));
}

TEST(ValueRanges, APickThrowsAwayTheWordsThatWouldFavourLowValues) {
    // 2^32 = 3 * 1431655765 + 1: the top word would make 0 more likely.
    Words w{{0xFFFFFFFFu, 5u}};
    // The top word is dropped and the next one decides: 5 % 3 = 2.
    EXPECT_EQ(RandomRange::of(0, 2).pick(w), 2);
    EXPECT_EQ(w.next, 2u) << "the top word was used";
    // The whole range of int: every word is a value of its own.
    Words full{{0u, 0xFFFFFFFFu, 0x80000000u}};
    const RandomRange all = RandomRange::of(INT_MAX, INT_MIN);
    EXPECT_EQ(all.pick(full), INT_MIN);
    EXPECT_EQ(all.pick(full), INT_MAX);
    // The word counts up from the minimum: INT_MIN + 2^31 = 0.
    EXPECT_EQ(all.pick(full), 0);
    Words any{{123456u}};
    EXPECT_EQ(RandomRange::of(-7, -7).pick(any), -7);
}
