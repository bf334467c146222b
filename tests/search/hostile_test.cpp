// Hostile input for the evaluation road and the text file reader: very long
// expressions, every 16-bit unit in expressions and texts (lone surrogates
// included), counts and counters beyond the 32-bit range, empty texts and
// texts made only of line breaks, and files that are missing, directories,
// unreadable, binary, empty, only a byte-order mark, truncated UTF-16,
// endless (a device, a pipe) or changed while they are read. Every evaluation is also checked against what
// an evaluation promises (see CheckEvaluation).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../RootAccess.h"
#include "SearchTestUtil.h"
#include "engine/Escape.h"
#include "search/TextFile.h"

namespace fs = std::filesystem;

namespace {

std::u16string Repeat(std::u16string_view piece, size_t times) {
  std::u16string s;
  s.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) s += piece;
  return s;
}

// What every evaluation promises, whatever the input: hits in text order that
// never overlap, each one's text found at its position (or on the line feed
// the searcher sees after the text), one item text per node that together
// make the found text, and a replaced text of the right length.
void CheckEvaluation(const CEvalModel& model) {
  const std::u16string extended = model.m_strSample + u'\n';
  int64_t prevEnd = 0;
  int64_t delta = 0;
  bool inside = true;
  for (size_t i = 0; i < model.m_aHits.size(); ++i) {
    const CZyHit& hit = model.m_aHits[i];
    SCOPED_TRACE("hit " + std::to_string(i));
    ASSERT_GE(hit.m_nPos, prevEnd);
    const size_t start = static_cast<size_t>(hit.m_nPos / 2);
    ASSERT_LE(start + hit.m_strFound.size(), extended.size());
    ASSERT_EQ(extended.compare(start, hit.m_strFound.size(), hit.m_strFound), 0) << Show(hit.m_strFound);
    std::u16string joined;
    for (std::u16string_view part : hit.m_aItemFound) joined += part;
    ASSERT_EQ(joined, hit.m_strFound);
    if (start + hit.m_strFound.size() > model.m_strSample.size()) inside = false;
    prevEnd = hit.m_nPos + 2 * static_cast<int64_t>(hit.m_strFound.size());
    delta += static_cast<int64_t>(hit.m_strReplacement.size()) - static_cast<int64_t>(hit.m_strFound.size());
  }
  if (inside && !model.m_strReplaced.empty()) {
    EXPECT_EQ(static_cast<int64_t>(model.m_strReplaced.size()), static_cast<int64_t>(model.m_strSample.size()) + delta);
  }
}

class Hostile : public SearchFixture {
protected:
  // FindHits and BuildReplacedText, checked.
  void Run(CEvalModel& model, const std::u16string& search, const std::u16string& replace,
           const std::u16string& sample) {
    Evaluate(model, search, replace, sample);
    model.BuildReplacedText();
    EXPECT_EQ(model.m_strSample, sample) << "the evaluation must leave the sample as it was";
    CheckEvaluation(model);
  }
};

// ---- Long expressions through the whole road ----

struct LongCase {
  const char* name;
  std::u16string piece;
  size_t repeats;
  std::u16string sample;
  size_t hits;
};

class LongExpressions : public Hostile, public ::testing::WithParamInterface<LongCase> {};

TEST_P(LongExpressions, EvaluateWithoutExhaustingTheStack) {
  const LongCase& c = GetParam();
  CEvalModel model;
  Run(model, Repeat(c.piece, c.repeats), u"%1", c.sample);
  EXPECT_EQ(model.m_aHits.size(), c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    TwoHundredThousandElements, LongExpressions,
    ::testing::Values(LongCase{"wildcards", u"?", 200000, u"abc\r\nabc", 0},
                      LongCase{"groups", u"(a|b)", 200000, u"abab", 0},
                      LongCase{"literal_and_wildcard", u"a?", 100000, u"a?a?a", 0},
                      LongCase{"counted_sets", u"+2[ab]", 200000, u"abab\nab", 0},
                      LongCase{"anchors", u"^$", 100000, u"\r\n\r\n", 0},
                      LongCase{"one_long_literal", u"ab", 100000, Repeat(u"ab", 100001), 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A chain of 200,000 elements that matches the whole text, and one of 200,000
// optional ones: placing them once cost the square of their length (8,000
// nodes took over a second).
INSTANTIATE_TEST_SUITE_P(
    TwoHundredThousandPlacedElements, LongExpressions,
    ::testing::Values(LongCase{"sets_matching_everything", u"[ab]", 200000, Repeat(u"ab", 100000), 1},
                      LongCase{"stars", u"*", 200000, u"ab\r\nab", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Inputs that once took seconds on a 64 KB text ----
// The fuzzer's hang findings, on shorter texts: whatever makes them fast must
// keep their results, which follow from the texts alone.

struct SlowCase {
  const char* name;
  std::u16string search;
  std::u16string sample;
  size_t hits;
};

class FormerlySlow : public Hostile, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(FormerlySlow, KeepTheirResults) {
  CEvalModel model;
  Run(model, GetParam().search, u"", GetParam().sample);
  EXPECT_EQ(model.m_aHits.size(), GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormerlySlow,
    ::testing::Values(SlowCase{"star_between_literals_without_end", u"a*b", Repeat(u"a", 4096), 0},
                      SlowCase{"star_between_literals_on_every_line", u"ab*cd", Repeat(u"ab12cd\r\n", 600), 600},
                      SlowCase{"unclosed_group_repeated", u"x+(abc", Repeat(u"x1", 2048), 0},
                      SlowCase{"set_then_unclosed_group", u"x[0-9]+(abc", Repeat(u"x1", 2048), 0},
                      SlowCase{"count_beyond_any_run", u"+32767[a]", Repeat(u"the cat and a dog ", 80), 0},
                      SlowCase{"count_beyond_32_bits", u"+99999999999[a]", Repeat(u"ab ", 500), 0},
                      SlowCase{"runs_of_members_all_too_short", u"+32767[a-z ]", Repeat(u"the cat and a dog ", 80), 0},
                      SlowCase{"set_plan_absent_within_one_window", u"*+[q]", Repeat(u"the cat and a dog ", 80), 0},
                      SlowCase{"long_run_after_short_ones", u"+40[a]", Repeat(u"a ", 700) + u"b " + Repeat(u"a", 45) + u" b", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Every unit in the text ----

std::u16string AllUnits() {
  std::u16string s(0x10000, u'\0');
  for (uint32_t v = 0; v <= 0xFFFF; ++v) s[v] = static_cast<char16_t>(v);
  return s;
}

bool WildcardTakes(char16_t u) { return u > 0x0008 && u != 0x000A && u != 0x000D; }

TEST_F(Hostile, AnySetFindsEveryUnitOfTheText) {
  CEvalModel model;
  const std::u16string text = AllUnits();
  Run(model, u"[]", u"[%1]", text);
  ASSERT_EQ(model.m_aHits.size(), text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    ASSERT_EQ(model.m_aHits[i].m_nPos, static_cast<int32_t>(2 * i));
    ASSERT_EQ(model.m_aHits[i].m_strFound, std::u16string(1, text[i]));
  }
  EXPECT_EQ(model.m_strReplaced.size(), 3 * text.size());
}

TEST_F(Hostile, WildcardFindsEveryUnitButControlsAndLineBreaks) {
  CEvalModel model;
  const std::u16string text = AllUnits();
  Run(model, u"?", u"", text);
  std::vector<int32_t> expected;
  for (uint32_t v = 0; v <= 0xFFFF; ++v)
    if (WildcardTakes(static_cast<char16_t>(v))) expected.push_back(static_cast<int32_t>(2 * v));
  std::vector<int32_t> actual;
  for (const CZyHit& h : model.m_aHits) actual.push_back(h.m_nPos);
  EXPECT_EQ(actual, expected);
}

TEST_F(Hostile, LongestRunsOfTheAnySetOverEveryUnit) {
  CEvalModel model;
  Run(model, u"+[]", u"x", AllUnits());
  ASSERT_EQ(model.m_aHits.size(), 3u);
  EXPECT_EQ(model.m_aHits[0].m_nPos, 0);
  EXPECT_EQ(model.m_aHits[0].m_strFound.size(), 32767u);
  EXPECT_EQ(model.m_aHits[1].m_nPos, 2 * 32767);
  EXPECT_EQ(model.m_aHits[1].m_strFound.size(), 32767u);
  EXPECT_EQ(model.m_aHits[2].m_nPos, 4 * 32767);
  EXPECT_EQ(model.m_aHits[2].m_strFound.size(), 2u);
  EXPECT_EQ(model.m_strReplaced, u"xxx");
}

// ---- Every unit in the expression ----

// The expression that stands for one unit as a literal: operators escaped with
// a backslash (which is not an escape letter for any of them).
std::u16string LiteralOf(char16_t u) {
  static const std::u16string kOperators = u"?*+$^[(\\";
  if (kOperators.find(u) != std::u16string::npos) return u"\\" + std::u16string(1, u);
  return std::u16string(1, u);
}

// The units of text that a one-unit literal or set of u matches.
std::vector<int32_t> Expected(const std::u16string& text, char16_t u, bool caseSensitive, bool isSet) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool same = caseSensitive ? text[i] == u : FoldCase(text[i]) == FoldCase(u);
    if (same && !(isSet && text[i] == 0)) out.push_back(static_cast<int32_t>(2 * i));
  }
  return out;
}

class EveryUnit : public Hostile, public ::testing::WithParamInterface<bool> {};

TEST_P(EveryUnit, AsALiteralFindsItsOwnUnit) {
  g_bCaseSensitive = GetParam() ? 1 : 0;
  for (uint32_t v = 0; v <= 0xFFFF; ++v) {
    const char16_t u = static_cast<char16_t>(v);
    const std::u16string text = std::u16string(u"\u0001") + u + u"a" + u;
    CEvalModel model;
    Evaluate(model, LiteralOf(u), u"", text);
    std::vector<int32_t> actual;
    for (const CZyHit& h : model.m_aHits) actual.push_back(h.m_nPos);
    ASSERT_EQ(actual, Expected(text, u, GetParam(), false)) << "unit " << v;
  }
}

TEST_P(EveryUnit, InASetFindsItsOwnUnit) {
  g_bCaseSensitive = GetParam() ? 1 : 0;
  for (uint32_t v = 0; v <= 0xFFFF; ++v) {
    const char16_t u = static_cast<char16_t>(v);
    if (u == u']' || u == u'\\' || u == u'[' || u == u'(') continue;  // they need escaping inside a set
    const std::u16string text = std::u16string(u"\u0001") + u + u"a" + u;
    CEvalModel model;
    Evaluate(model, u"[" + std::u16string(1, u) + u"]", u"", text);
    std::vector<int32_t> actual;
    for (const CZyHit& h : model.m_aHits) actual.push_back(h.m_nPos);
    ASSERT_EQ(actual, Expected(text, u, GetParam(), true)) << "unit " << v;
  }
}

INSTANTIATE_TEST_SUITE_P(BothCaseModes, EveryUnit, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("CaseSensitive") : std::string("CaseInsensitive"); });

// ---- Counts and counters beyond the 32-bit range ----

struct CountCase {
  const char* name;
  std::u16string search;
  std::u16string replace;
  std::u16string sample;
  std::vector<std::u16string> replacements;
};

class CountsBeyond32Bits : public Hostile, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountsBeyond32Bits, ClampOrWrapAsThirtyTwoBitValues) {
  const CountCase& c = GetParam();
  CEvalModel model;
  Run(model, c.search, c.replace, c.sample);
  std::vector<std::u16string> actual;
  for (const CZyHit& h : model.m_aHits) actual.push_back(h.m_strReplacement.ToString());
  EXPECT_EQ(actual, c.replacements);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CountsBeyond32Bits,
    ::testing::Values(
        // Counts clamp to 32767 repetitions.
        CountCase{"exact_count_2pow32", u"+4294967296[a]", u"#", Repeat(u"a", 40000), {u"#"}},
        CountCase{"exact_count_too_many_for_the_text", u"+99999999999(ab)", u"#", Repeat(u"ab", 50), {}},
        CountCase{"at_most_huge", u"+-99999999999[a]", u"(%1)", u"xaaay", {u"(aaa)"}},
        // Start values clamp to the 32-bit range, and counters wrap at its ends.
        CountCase{"counter_from_int32_max", u"+[0-9]", u"%1>2147483647>", u"1 2 3",
                  {u"-2147483648", u"-2147483647", u"-2147483646"}},
        CountCase{"counter_start_beyond_range", u"+[0-9]", u"%1>99999999999>", u"1 2",
                  {u"-2147483648", u"-2147483647"}},
        CountCase{"counter_down_from_below_range", u"+[0-9]", u"%1<-99999999999<", u"1 2",
                  {u"2147483647", u"2147483646"}},
        CountCase{"matched_number_beyond_range", u"+[0-9]", u"%1>", u"99999999999 5",
                  {u"-2147483648", u"-2147483647"}},
        CountCase{"matched_negative_beyond_range", u"+[0-9-]", u"%1<", u"-99999999999 5",
                  {u"2147483647", u"2147483646"}},
        CountCase{"wide_padding", u"+[0-9]", u"%1>0000000000000000000005>", u"7",
                  {u"0000000000000000000006"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hostile, CounterWithAPaddingWiderThanItsField) {
  CEvalModel model;
  Run(model, u"+[0-9]", u"%1>" + Repeat(u"0", 40000) + u">", u"3 4");
  ASSERT_EQ(model.m_aHits.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const std::u16string_view r = model.m_aHits[i].m_strReplacement;
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.back(), static_cast<char16_t>(u'1' + i)) << "the counter counts on from the start value 0";
    EXPECT_EQ(r.find_first_not_of(u'0'), r.size() - 1) << "only zeros pad it";
  }
}

// ---- Empty texts and texts made only of line breaks ----

const std::vector<std::u16string> kExpressions = {
    u"?", u"*", u"+", u"[]", u"+[]", u"*[]", u"^", u"$", u"^^", u"$$", u"^$", u"$^", u"^^$$", u"a", u"^a",
    u"a$", u"+2-3[\\r\\n]", u"*(|x)", u"+()", u"(|)", u"x!(y)", u"!()", u"$*", u"*$", u"?$", u"^?"};

TEST_F(Hostile, EmptyTextGivesNoHitExceptOnTheLineFeedAfterIt) {
  for (const std::u16string& e : kExpressions) {
    SCOPED_TRACE(Show(e));
    CEvalModel model;
    Run(model, e, u"R", u"");
    for (const CZyHit& h : model.m_aHits) {
      // The only unit there is the line feed the searcher sees after the text; a
      // lone end anchor's hit lies just past it.
      EXPECT_TRUE(h.m_nPos == 0 || (h.m_nPos == 2 && h.m_strFound.empty())) << h.m_nPos;
      EXPECT_TRUE(h.m_strFound.empty() || h.m_strFound == u"\n") << Show(h.m_strFound);
    }
    EXPECT_LE(model.m_aHits.size(), 1u);
  }
}

TEST_F(Hostile, TextsMadeOnlyOfLineBreaks) {
  const std::vector<std::u16string> samples = {Repeat(u"\r\n", 500), Repeat(u"\n", 1000), Repeat(u"\r", 1000),
                                               Repeat(u"\n\r", 500), Repeat(u"\r\r\n", 300)};
  for (const std::u16string& sample : samples) {
    for (const std::u16string& e : kExpressions) {
      SCOPED_TRACE(Show(e) + " over " + std::to_string(sample.size()) + " units starting " + Show(sample.substr(0, 3)));
      CEvalModel model;
      Run(model, e, u"%1", sample);
      if (e == u"?" || e == u"a" || e == u"^a") {
        EXPECT_TRUE(model.m_aHits.empty());
      }
      if (e == u"[]") {
        EXPECT_EQ(model.m_aHits.size(), sample.size());
      }
    }
  }
}

// ---- Files ----

class HostileFile : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tandrel_hostile_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_ / "locked.txt", fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }

  std::string Write(const std::string& bytes, const std::string& name = "sample.txt") {
    const fs::path p = dir_ / name;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }

  fs::path dir_;
};

// A reader that cannot open its path says so and leaves the text alone.
void ExpectClosed(const std::string& path) {
  CTextFileRead reader(path);
  EXPECT_FALSE(reader.IsOpen());
  std::u16string text = u"kept";
  EXPECT_FALSE(reader.ReadAll(text, u"\r\n"));
  EXPECT_EQ(text, u"kept");
}

TEST_F(HostileFile, MissingPathIsNotOpen) { ExpectClosed((dir_ / "absent.txt").string()); }

TEST_F(HostileFile, DirectoryIsNotOpen) { ExpectClosed(dir_.string()); }

TEST_F(HostileFile, UnreadableFileIsNotOpen) {
  const std::string path = Write("secret", "locked.txt");
  fs::permissions(path, fs::perms::none);
  const tandrel_test::CFilePermissionsHold hold;  // also when the tests run as root
  if (std::FILE* probe = std::fopen(path.c_str(), "rb")) {
    std::fclose(probe);
    GTEST_SKIP() << "file permissions do not stop this user from reading";
  }
  ExpectClosed(path);
}

struct ContentCase {
  const char* name;
  std::string bytes;
  std::u16string text;
};

class HostileContent : public HostileFile, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(HostileContent, ReadsAnHonestText) {
  CTextFileRead reader(Write(GetParam().bytes));
  ASSERT_TRUE(reader.IsOpen());
  std::u16string text = u"replaced";
  ASSERT_TRUE(reader.ReadAll(text, u"\r\n"));
  EXPECT_EQ(text, GetParam().text) << Show(text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileContent,
    ::testing::Values(ContentCase{"zero_bytes", "", u""}, ContentCase{"utf8_mark_only", "\xEF\xBB\xBF", u""},
                      ContentCase{"utf16le_mark_only", "\xFF\xFE", u""},
                      ContentCase{"utf16be_mark_only", "\xFE\xFF", u""},
                      ContentCase{"utf16le_odd_length", std::string("\xFF\xFE" "A\0B\0C", 7), u"AB"},
                      ContentCase{"utf16be_odd_length", std::string("\xFE\xFF\0A\0B\0", 7), u"AB"},
                      ContentCase{"utf16le_mark_and_one_byte", "\xFF\xFE" "A", u""},
                      ContentCase{"utf8_cut_inside_a_character", "\xEF\xBB\xBF" "ab\xE2\x82", u"ab"},
                      ContentCase{"lone_surrogates_utf16", std::string("\xFF\xFE\x00\xD8x\0\xFF\xDF", 8),
                                  u"\xD800x\xDFFF"},
                      ContentCase{"only_line_breaks", "\r\n\n\r\r", u"\r\n\r\n\r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Binary content in each encoding: the reader never fails, never gives a zero
// unit, and gives CR and LF only as the line end it was asked for.
TEST_F(HostileFile, BinaryContentInEveryEncoding) {
  std::string binary;
  for (int round = 0; round < 8; ++round)
    for (int b = 0; b < 256; ++b) binary.push_back(static_cast<char>((b * 37 + round * 11) & 0xFF));
  for (const std::string mark : {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    SCOPED_TRACE("mark of " + std::to_string(mark.size()) + " bytes");
    CTextFileRead reader(Write(mark + binary));
    std::u16string text;
    ASSERT_TRUE(reader.ReadAll(text, u"|"));
    EXPECT_EQ(text.find(u'\0'), std::u16string::npos);
    EXPECT_EQ(text.find_first_of(u"\r\n"), std::u16string::npos);
    EXPECT_LE(text.size(), binary.size() * 2);
  }
}

// A read error of the stream is an exception the caller can catch.
TEST_F(HostileFile, ReadErrorIsAnException) {
  const std::string path = Write("abc");
  std::FILE* writeOnly = std::fopen(path.c_str(), "wb");
  ASSERT_NE(writeOnly, nullptr);
  EXPECT_THROW(
      {
        CTextFileRead reader(writeOnly, false);
        std::u16string text;
        reader.ReadAll(text, u"\r\n");
      },
      CFileReadError);
  std::fclose(writeOnly);
}

// The file shrinks, grows or is rewritten between opening and reading: the
// text is what the reader found, never more than was there, and nothing fails.
TEST_F(HostileFile, FileShrinksWhileItIsRead) {
  const std::string path = Write(std::string(5000, 'a'));
  CTextFileRead reader(path);
  ASSERT_TRUE(reader.IsOpen());
  ASSERT_EQ(::truncate(path.c_str(), 10), 0);
  std::u16string text;
  ASSERT_TRUE(reader.ReadAll(text, u"\r\n"));
  EXPECT_LE(text.size(), 5000u);
  EXPECT_EQ(text.find_first_not_of(u'a'), std::u16string::npos);
}

TEST_F(HostileFile, FileGrowsWhileItIsRead) {
  std::string lines;
  for (int i = 0; i < 500; ++i) lines += "abc\n";
  const std::string path = Write(lines);
  CTextFileRead reader(path);
  ASSERT_TRUE(reader.IsOpen());
  {
    std::ofstream more(path, std::ios::binary | std::ios::app);
    for (int i = 0; i < 500; ++i) more << "xyz\n";
  }
  std::u16string text;
  ASSERT_TRUE(reader.ReadAll(text, u"\r\n"));
  ASSERT_GE(text.size(), 5u);
  EXPECT_EQ(text.substr(0, 5), u"abc\r\n");
  // Whole lines of the old and new content only.
  for (size_t i = 0; i + 5 <= text.size(); i += 5) {
    const std::u16string line = text.substr(i, 5);
    ASSERT_TRUE(line == u"abc\r\n" || line == u"xyz\r\n") << "at " << i << ": " << Show(line);
  }
}

TEST_F(HostileFile, FileIsRewrittenInAnotherEncodingWhileItIsRead) {
  std::string utf16 = "\xFF\xFE";
  for (int i = 0; i < 3000; ++i) utf16 += std::string("a\0", 2);
  const std::string path = Write(utf16);
  CTextFileRead reader(path);
  ASSERT_TRUE(reader.IsOpen());
  {
    std::ofstream rewrite(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 6002; ++i) rewrite.put(static_cast<char>(i % 3 == 0 ? 0x0A : 0xFF));
  }
  std::u16string text;
  ASSERT_TRUE(reader.ReadAll(text, u"\r\n"));
  EXPECT_LE(text.size(), 3000u * 2);
  EXPECT_EQ(text.find(u'\0'), std::u16string::npos);
}

// A file that never ends (a character device) must not be read until memory
// runs out: the reader refuses what is not a regular file.
TEST_F(HostileFile, EndlessDeviceIsNotRead) { ExpectClosed("/dev/zero"); }

// A named pipe with a writer that never writes would block the reader for ever.
TEST_F(HostileFile, NamedPipeIsNotRead) {
  const std::string path = (dir_ / "pipe").string();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const int writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ExpectClosed(path);
  ::close(writer);
}

}  // namespace
