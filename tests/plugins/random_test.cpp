// Random images, offsets, counts, end-code tables and steps, read and
// encoded by each plug-in and by a plain model of its layout that indexes
// the image with bounds checks. QSX_RANDOM_SEED and QSX_RANDOM_ROUNDS
// override the defaults (a failure prints the seed).
#include <climits>
#include <cstdlib>
#include <random>

#include "layout_model.h"
#include "plugin_test.h"

namespace {

class Dice {
 public:
  explicit Dice(uint64_t seed) : engine_(seed) {}
  int64_t Between(int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(engine_);
  }
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  // Bytes that hit the layouts' special values often.
  char Byte() {
    const int64_t roll = Between(0, 9);
    if (roll < 2) return 0;
    if (roll < 3) return static_cast<char>(0xFF);
    if (roll < 6) return static_cast<char>(Between(1, 12));
    return static_cast<char>(Between(0, 255));
  }
  Bytes Run(int64_t length) {
    Bytes out;
    for (int64_t i = 0; i < length; ++i) out += Byte();
    return out;
  }

 private:
  std::mt19937_64 engine_;
};

Setting RandomSetting(Dice &dice, int64_t maxImage) {
  Setting s;
  s.image = dice.Run(dice.Chance(3) ? 0 : dice.Between(1, maxImage));
  const int64_t size = static_cast<int64_t>(s.image.size());
  const int64_t codes = dice.Chance(10) ? 0 : dice.Between(1, 4);
  for (int64_t i = 0; i < codes; ++i) {
    if (size > 0 && dice.Chance(50)) {  // a code that occurs in the image
      const int64_t from = dice.Between(0, size - 1);
      s.codes.push_back(s.image.substr(static_cast<size_t>(from),
                                       static_cast<size_t>(dice.Between(1, 3))));
    } else {
      s.codes.push_back(dice.Run(dice.Between(0, 3)));
    }
  }
  s.maxLength = static_cast<int32_t>(dice.Between(-1, 4));
  s.step = static_cast<int32_t>(dice.Between(-1, 4));
  s.offset = dice.Chance(5) ? (dice.Chance(50) ? INT_MIN : INT_MAX) : dice.Between(-2, size + 2);
  s.count = dice.Chance(5) ? (dice.Chance(50) ? INT_MIN : INT_MAX)
                           : static_cast<int32_t>(dice.Between(-2, size + 3));
  return s;
}

std::optional<Texts> RandomList(Dice &dice) {
  if (dice.Chance(10)) return std::nullopt;
  Texts texts(static_cast<size_t>(dice.Between(0, 3)));
  for (Bytes &text : texts) text = dice.Run(dice.Chance(10) ? dice.Between(200, 300) : dice.Between(0, 6));
  return texts;
}

std::string Describe(const Setting &s) {
  std::string codes;
  for (const Bytes &code : s.codes) codes += "{" + ToHex(code) + "}";
  return "image [" + ToHex(s.image) + "] codes " + codes + " max " + std::to_string(s.maxLength) +
         " step " + std::to_string(s.step) + " offset " + std::to_string(s.offset) + " count " +
         std::to_string(s.count);
}

uint64_t EnvNumber(const char *name, uint64_t fallback) {
  const char *value = std::getenv(name);
  return value != nullptr ? std::strtoull(value, nullptr, 10) : fallback;
}

class RandomRounds : public PluginTest, public ::testing::WithParamInterface<std::string> {
 protected:
  const uint64_t seed_ = EnvNumber("QSX_RANDOM_SEED", 20261215);
  const uint64_t rounds_ = EnvNumber("QSX_RANDOM_ROUNDS", 3000);
};

// One setting through the plug-in: the image at the end of its guarded
// mapping (or as the tail of an image of imageSize bytes), compared with the
// model, then the list encoded and compared too.
void Check(const std::string &plugin, const Setting &s, int64_t imageSize) {
  const PluginApi &api = Plugin(plugin);
  const int64_t shift = imageSize - static_cast<int64_t>(s.image.size());
  GuardedImage image(imageSize, s.image);
  EndCodeTable table(s.codes);
  api.SetVariables(image.data(), image.size(), table.first(), s.maxLength, s.step);
  const int64_t offset = s.offset + shift;
  if (offset < INT_MIN || offset > INT_MAX) return;
  ListPtr list(api.GetStrings(static_cast<int32_t>(offset), s.count), ListDisposer{&api});
  const auto expected = ModelRead(plugin, s);
  const auto read = list ? std::optional<Texts>(TextsOf(list.get())) : std::nullopt;
  ASSERT_EQ(Show(read), Show(expected)) << plugin << ": " << Describe(s);
  HostVar out;
  api.GetData(&out, list.get());
  ASSERT_EQ(ToHex(out.bytes()), ToHex(ModelData(plugin, expected))) << plugin << ": "
                                                                      << Describe(s);
  ASSERT_TRUE(table.Untouched());
  api.SetVariables(nullptr, 0, nullptr, 0, 1);
}

TEST_P(RandomRounds, ReadLikeTheModel) {
  SCOPED_TRACE("QSX_RANDOM_SEED=" + std::to_string(seed_));
  Dice dice(seed_);
  for (uint64_t round = 0; round < rounds_ && !HasFatalFailure(); ++round) {
    const Setting s = RandomSetting(dice, dice.Chance(20) ? 600 : 24);
    Check(GetParam(), s, static_cast<int64_t>(s.image.size()));
  }
}

// The same near the largest size an image can have, where offset plus
// length no longer fits in 32 bits.
TEST_P(RandomRounds, ReadLikeTheModelAtTheEndOfTheLargestImage) {
  SCOPED_TRACE("QSX_RANDOM_SEED=" + std::to_string(seed_));
  Dice dice(seed_ + 1);
  for (uint64_t round = 0; round < rounds_ / 20 + 1 && !HasFatalFailure(); ++round) {
    Setting s = RandomSetting(dice, 300);
    if (s.image.empty()) s.image = dice.Run(1);
    s.offset = dice.Between(0, static_cast<int64_t>(s.image.size()) - 1);
    Check(GetParam(), s, INT_MAX);
  }
}

TEST_P(RandomRounds, EncodeLikeTheModel) {
  SCOPED_TRACE("QSX_RANDOM_SEED=" + std::to_string(seed_));
  Dice dice(seed_ + 2);
  for (uint64_t round = 0; round < rounds_ && !HasFatalFailure(); ++round) {
    const auto list = RandomList(dice);
    ASSERT_EQ(ToHex(Encode(Plugin(GetParam()), list)), ToHex(ModelData(GetParam(), list)))
        << GetParam() << ": " << Show(list);
  }
}

INSTANTIATE_TEST_SUITE_P(Plugins, RandomRounds, ::testing::ValuesIn(kPluginNames),
                         [](const auto &test) { return test.param; });

}  // namespace
