// quillot-export's driver run in-process: usage, every error a user can
// meet (one line, non-zero status), progress, and the info listing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "export/cli/CommandLine.h"
#include "export/cli/Commands.h"
#include "export/cli/Numbers.h"
#include "tests/support/CliRun.h"
#include "tests/support/PngReadBack.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"

namespace quillot {
namespace {

using test::TempFolder;

using Outcome = test::CliOutcome;
using test::RunCli;

// Runs the command-line driver inside the test process on small title-only images and checks exit
// status, standard output and standard error against exact or partial texts. The fixture lays out
// one image of each game, one of neither, an empty file and a directory, and the tests pass their
// paths as a user would. Help and usage texts are compared with the command table itself, so the
// two cannot drift apart unnoticed. The later tests look at number parsing, batches that fail
// midway and the progress display. IsOneMessageLine holds the form shared by the error cases: the
// program's prefix and a single newline, at the end.
bool IsOneMessageLine(const std::string& text) {
    // Searching backwards from position 0 can only match at the start of the text. An empty text
    // fails this test first, so back() is not reached for it.
    return text.rfind("quillot-export: ", 0) == 0 && std::count(text.begin(), text.end(), '\n') == 1 &&
           text.back() == '\n';
}

// The images carry a title and enough bytes for all tables but no designed rooms, which is enough
// for errors, listings and file names. A test that needs a particular defect adds its own file.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        ages = folder.File("ages.gbc");
        seasons = folder.File("seasons.gbc");
        other = folder.File("other.gb");
        empty = folder.File("empty.gb");
        test::WriteFile(ages, test::TitledImage(Ages, test::kSizeWithAllTables));
        test::WriteFile(seasons, test::TitledImage(Seasons, test::kSizeWithAllTables));
        test::WriteFile(other, test::ImageTitled("OTHER CART", test::kSizeWithAllTables));
        test::WriteFile(empty, {});
        // An existing directory, passed where a cartridge is expected, gives a read error other
        // than that of a missing file.
        std::filesystem::create_directory(folder.Path() / "sub");
    }
    std::string Out(const std::string& name) const { return folder.File(name); }

    TempFolder folder;
    std::string ages, seasons, other, empty;
};

// Help wins over whatever else is wrong with the line: map lacks its arguments here, and x.gb is
// not a file the fixture makes, yet both runs succeed.
TEST_F(CommandLine, HelpPrintsUsageWherever) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"map", "--help"}, {"info", "x.gb", "--help"}}) {
        const Outcome run = RunCli(args);
        EXPECT_EQ(run.status, cli::kSuccess) << args[0];
        EXPECT_EQ(run.out, cli::UsageText());
        EXPECT_EQ(run.err, "");
    }
    // With no words at all the same text goes to standard error and the status is a usage error,
    // since nobody asked for help.
    const Outcome bare = RunCli({});
    EXPECT_EQ(bare.status, cli::kUsageError);
    EXPECT_EQ(bare.err, cli::UsageText());
}

// `text` as a regular expression that matches just it.
std::string Literal(const std::string& text) {
    // In the replacement, $& stands for the character matched and the backslash before it is
    // literal, so OUT.png becomes OUT\.png. Unescaped, the dots in a synopsis would match any
    // character.
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// The help's sub-commands come from the command table: each synopsis in the
// first column with its summary beside it, and a line with too few or too
// many arguments is answered with the same synopsis.
TEST_F(CommandLine, HelpAndUsageErrorsNameEveryCommandAsTheTableDoes) {
    const std::string help = cli::UsageText();
    const std::string section = help.substr(help.find("Sub-commands:\n"));
    size_t previous = 0;
    for (const cli::Command& command : cli::Commands()) {
        SCOPED_TRACE(command.name);
        const std::string synopsis = cli::Synopsis(command);
        const std::string summary = std::string(command.summary);
        // A summary may run over several lines in the help. Only its first shares a row with the
        // synopsis, so only that part goes into the pattern.
        const std::string firstLine = summary.substr(0, summary.find('\n'));
        std::smatch row;
        // The leading newline and two spaces tie the synopsis to the first column. Each search
        // starts again at the top of the section, so the newline that ends one row can also open
        // the next.
        const std::regex expected("\n  " + Literal(synopsis) + " +" + Literal(firstLine) + "\n");
        ASSERT_TRUE(std::regex_search(section, row, expected));
        // The match holds two newlines besides the row, so what remains is the indent, synopsis
        // and padding: 34 characters. For map the synopsis has 25, which leaves 7 spaces of
        // padding after the indent of 2.
        EXPECT_EQ(row.length(0) - firstLine.size() - 2, 34u) << "the summaries share a column";
        // Positions must rise strictly from row to row. The first row can begin no earlier than
        // the newline that ends the heading, which is already above zero.
        EXPECT_GT(size_t(row.position(0)), previous) << "listed in the table's order";
        previous = size_t(row.position(0));

        // The name and the cartridge alone are already too few for a command that wants further
        // words, such as map. The other two kinds need the adjustment below to become wrong.
        std::vector<std::string> args{command.name, ages};
        // One word too many for a fixed list; for a list that takes any
        // number of words, too few (no cartridge).
        if (cli::TakesMoreArguments(command)) args.pop_back();
        else if (cli::ArgumentCount(command) == 0) args.push_back("extra");
        const Outcome run = RunCli(args);
        EXPECT_EQ(run.status, cli::kUsageError);
        EXPECT_EQ(run.err, "quillot-export: usage: quillot-export " + synopsis + "\n");
    }
    EXPECT_EQ(cli::Synopsis(*cli::FindCommand("map")), "map ROM PLANE X Y OUT.png");
    // The count leaves out the cartridge: PLANE, X, Y and OUT.png make four. A count of zero does
    // not mean a fixed list, as text shows, so TakesMoreArguments has to be asked as well.
    EXPECT_EQ(cli::ArgumentCount(*cli::FindCommand("map")), 4u);
    EXPECT_EQ(cli::ArgumentCount(*cli::FindCommand("info")), 0u);
    EXPECT_EQ(cli::ArgumentCount(*cli::FindCommand("text")), 0u);
    EXPECT_TRUE(cli::TakesMoreArguments(*cli::FindCommand("text")));
    EXPECT_FALSE(cli::TakesMoreArguments(*cli::FindCommand("map")));
}

// Each option's entry in the help names the sub-commands that take it
// ("--jobs N    all-tilesets, ..., diff: ..."): exactly those the table says.
TEST(CommandLineHelp, OptionsNameTheSubCommandsThatTakeThem) {
    const std::string help = cli::UsageText();
    const std::string options = help.substr(help.find("Options:\n"));
    const struct {
        std::string entry;  // how the entry begins
        unsigned bit;
    } cases[] = {
        {"  --json ", cli::kTakesJson},     {"  --contents ", cli::kTakesContents},
        {"  --scale N ", cli::kTakesScale}, {"  --indexed ", cli::kTakesIndexed},
        {"  --jobs N ", cli::kTakesJobs},   {"  -v, --verbose\n", cli::kTakesVerbose},
    };
    // The words before a colon: "map, plane, all-planes:", "info: ...; contents:".
    const std::regex list(R"((?:^|[\s(;])((?:[a-z-]+, )*[a-z-]+):)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const size_t begin = options.find(c.entry);
        ASSERT_NE(begin, std::string::npos);
        // Starting after the option's own label keeps its words out of the search for sub-command
        // names.
        const size_t start = begin + c.entry.size();
        // The next option is recognised by a newline, two spaces and a dash. The last entry has
        // none after it; npos is then passed on as the length, and substr takes the rest of the
        // text.
        const size_t end = options.find("\n  -", start);
        const std::string entry = options.substr(start, end == std::string::npos ? end : end - start);
        std::set<std::string> named;
        for (std::sregex_iterator it(entry.begin(), entry.end(), list), last; it != last; ++it) {
            // The captured list still has its commas. Turning them into spaces lets the stream
            // split it: "map, plane" yields map and plane.
            std::istringstream words(std::regex_replace((*it)[1].str(), std::regex(","), " "));
            // Prose can also stand before a colon, so a word counts only if the command table
            // knows it.
            for (std::string word; words >> word;)
                if (cli::FindCommand(word) != nullptr) named.insert(word);
        }
        std::set<std::string> taking;
        for (const cli::Command& command : cli::Commands())
            if (command.takes & c.bit) taking.insert(command.name);
        // Comparing sets makes the order of names in the help irrelevant, while a name too many
        // and a name too few both fail.
        EXPECT_EQ(named, taking);
    }
}

// The build passes the version set in project() (QUILLOT_PROJECT_VERSION).
TEST_F(CommandLine, VersionPrintsNameAndProjectVersionWherever) {
    const std::string expected = std::string("quillot-export ") + QUILLOT_PROJECT_VERSION + "\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"info", "--version"}, {"--force", "--version"}}) {
        const Outcome run = RunCli(args);
        EXPECT_EQ(run.status, cli::kSuccess) << args[0];
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, "");
    }
    // Listed in the help, and after "--" it is a word like any other.
    EXPECT_NE(std::string(cli::UsageText()).find("--version"), std::string::npos);
    // Behind the double dash the word is taken for a sub-command, and as there is none of that
    // name the run ends in a usage error.
    EXPECT_EQ(RunCli({"--", "--version"}).status, cli::kUsageError);
}

TEST_F(CommandLine, EveryErrorIsOneLineAndAFailingStatus) {
    // The folder named missing is never created, so each write below it fails when the file is
    // opened.
    const std::string missing = Out("missing/out.png");
    // The status separates a line that is wrong in itself (kUsageError) from a line that is well
    // formed but whose file cannot be read, used or written (kFailure). Each message is a part of
    // the expected text, not the whole. Numbers are echoed as they were typed: 0x26 is 38, one
    // past the last Seasons plane, and is reported as 0x26.
    const struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"frobnicate", ages}, cli::kUsageError, "unknown sub-command 'frobnicate'"},
        {{"map", ages, "0"}, cli::kUsageError, "usage: quillot-export map ROM PLANE X Y OUT.png"},
        {{"info"}, cli::kUsageError, "usage: quillot-export info ROM"},
        {{"--colour", "info", ages}, cli::kUsageError, "unknown option '--colour'"},
        {{"info", Out("nowhere.gbc")}, cli::kFailure,
         "cannot read '" + Out("nowhere.gbc") + "': No such file or directory"},
        {{"info", Out("sub")}, cli::kFailure, "cannot read '" + Out("sub") + "': Is a directory"},
        {{"info", empty}, cli::kFailure, "is empty"},
        {{"plane", other, "0", Out("p.png")}, cli::kFailure, "its title is \"OTHER CART\""},
        {{"plane", ages, "40", Out("p.png")}, cli::kUsageError, "plane 40 is out of range (0 to 39)"},
        {{"plane", seasons, "0x26", Out("p.png")}, cli::kUsageError,
         "plane 0x26 is out of range (0 to 37)"},
        {{"plane", ages, "-1", Out("p.png")}, cli::kUsageError, "plane '-1' is not a number"},
        {{"plane", ages, "0x", Out("p.png")}, cli::kUsageError, "plane '0x' is not a number"},
        {{"plane", ages, "99999999999", Out("p.png")}, cli::kUsageError, "is not a number"},
        {{"tileset", ages, "128", "0", Out("t.png")}, cli::kUsageError,
         "area 128 is out of range (0 to 127)"},
        {{"tileset", ages, "0", "4", Out("t.png")}, cli::kUsageError,
         "season 4 is out of range (0 to 3)"},
        {{"tileset", ages, "12abc", "0", Out("t.png")}, cli::kUsageError, "area '12abc' is not a number"},
        {{"map", ages, "0", "16", "0", Out("m.png")}, cli::kUsageError,
         "room column 16 is out of range (0 to 15)"},
        {{"map", ages, "4", "0", "8", Out("m.png")}, cli::kUsageError,
         "room row 8 is out of range (0 to 7)"},
        {{"tileset", ages, "0", "0", missing}, cli::kFailure,
         "could not write '" + missing + "': No such file or directory"},
        {{"map", ages, "0", "0", "0", missing}, cli::kFailure,
         "could not write '" + missing + "': No such file or directory"},
        {{"plane", ages, "31", missing}, cli::kFailure,
         "could not write '" + missing + "': No such file or directory"},
        {{"all-tilesets", ages, Out("missing/t")}, cli::kFailure,
         "could not write '" + Out("missing/t00.png") +
             "': No such file or directory; stopped after 0 of 128 files"},
        {{"all-planes", ages, Out("missing/p")}, cli::kFailure,
         "could not write '" + Out("missing/p00.png") +
             "': No such file or directory; stopped after 0 of 40 files"},
        {{"minimaps", seasons, Out("missing/m")}, cli::kFailure,
         "could not write '" + Out("missing/m00.png") +
             "': No such file or directory; stopped after 0 of 38 files"},
    };
    for (const Case& c : cases) {
        // The trace shows the sub-command and the last word, which is enough to tell most rows of
        // the table apart when one fails.
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args.back() : ""));
        const Outcome run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(IsOneMessageLine(run.err)) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // After all the failures the folder holds only the fixture's own files: no failed run may
    // leave an output behind. The directory sub is not a regular file and so does not appear.
    EXPECT_EQ(folder.RegularFiles(), (std::vector<std::string>{"ages.gbc", "empty.gb", "other.gb",
                                                               "seasons.gbc"}));
}

TEST_F(CommandLine, OutputThatCannotBeWrittenFails) {
    // A stream without a buffer fails every write, as standard output does on a full disk.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info", ages}, {"--help"}}) {
        SCOPED_TRACE(args[0]);
        std::ostream unwritable(nullptr);
        std::ostringstream err;
        // Asking for help normally succeeds, but help that could not be printed has to count as a
        // failure too.
        EXPECT_EQ(cli::Run(args, cli::Streams{unwritable, err, false}), cli::kFailure);
        EXPECT_EQ(err.str(), "quillot-export: could not write to the standard output\n");
    }
}

TEST_F(CommandLine, RoomWithoutALayoutIsReportedBeforeAnyFileIsMade) {
    // Ending after its header, the image reads 0xFF for the area's layout group.
    const std::string cut = folder.File("cut.gbc");
    // 0x150 is 336, the length both warnings give. The whole of standard error is compared, so the
    // two warnings must come in this order and before the error that ends the run.
    test::WriteFile(cut, test::TitledImage(Ages, 0x150));
    const Outcome run = RunCli({"map", cut, "0", "0", "0", Out("m.png")});
    EXPECT_EQ(run.status, cli::kFailure);
    EXPECT_EQ(run.err,
              "quillot-export: warning: the image has 336 bytes, its header says 32 KiB: a cut dump; rooms past "
              "the cut are drawn from missing bytes\n"
              "quillot-export: warning: the image is 336 bytes long, too short for its tables: the "
              "metatile mappings table lies at offset 0x60000 (bank 0x18), past its end\n"
              "quillot-export: room 0, 0 of plane 0 has no layout (its layout group 255 is not 0 to 7)\n");
    EXPECT_FALSE(std::filesystem::exists(Out("m.png")));
}

TEST_F(CommandLine, ForceRunsAnImageOfNeitherGame) {
    // The option is accepted before the sub-command here and at the end of the line in the tileset
    // run below.
    const Outcome info = RunCli({"--force", "info", other});
    EXPECT_EQ(info.status, cli::kSuccess) << info.err;
    EXPECT_NE(info.out.find("Variant: unknown\n"), std::string::npos);
    EXPECT_NE(info.out.find("Title:   OTHER CART\n"), std::string::npos);
    EXPECT_NE(info.out.find("Planes:  38\n"), std::string::npos);

    // Forcing has to carry through to drawing, not only to the listing: an image of unknown
    // variant still yields a picture file.
    const Outcome tileset = RunCli({"tileset", other, "3", "0", Out("t.png"), "--force"});
    EXPECT_EQ(tileset.status, cli::kSuccess) << tileset.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(Out("t.png")));
}

TEST_F(CommandLine, InfoListsThePlanes) {
    const Outcome run = RunCli({"info", ages});
    ASSERT_EQ(run.status, cli::kSuccess) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> text;
    for (std::string line; std::getline(lines, line);) text.push_back(line);
    // Eight lines come before the planes, so plane n stands at text[8 + n]. The 40 rows match the
    // count printed in text[6].
    ASSERT_EQ(text.size(), 8u + 40u);
    EXPECT_EQ(text[0], "Variant: Ages");
    EXPECT_EQ(text[1], "Title:   ZELDA NAYRU");
    // 524288 is 512 times 1024, so the real size agrees with the 512 KiB the header states on the
    // next line.
    EXPECT_EQ(text[2], "Size:    524288 bytes");
    EXPECT_EQ(text[3], "ROM size:        512 KiB in the header (byte 0x148 is 0x04)");
    // Only the start and the end of the checksum lines are fixed, so the test does not depend on
    // the sums themselves. The ending ", matches" is nine characters long, hence the 9.
    EXPECT_EQ(text[4].rfind("Header checksum: 0x", 0), 0u);
    EXPECT_EQ(text[4].substr(text[4].size() - 9), ", matches");
    EXPECT_EQ(text[5].rfind("Global checksum: 0x", 0), 0u);
    EXPECT_EQ(text[5].substr(text[5].size() - 9), ", matches");
    EXPECT_EQ(text[6], "Planes:  40");
    EXPECT_EQ(text[8],
              "0      Overworld (Present)               0      -1     16x16  10x8");
    EXPECT_EQ(text[8 + 31],
              "31     *Missing dungeons on plane 5      5      -3     8x8    15x11");

    // The same plane numbers have other names in the other game, so the listing must follow the
    // variant of the image.
    const Outcome seasonsInfo = RunCli({"info", seasons});
    EXPECT_NE(seasonsInfo.out.find("4      Subrosia                          1      -1     16x16  10x8\n"),
              std::string::npos)
        << seasonsInfo.out;
}

// The whole text must be a number that fits a signed 32-bit int: 2147483647 is accepted and
// 2147483648 is not. Signs, spaces, trailing letters and a bare 0x give no value, which is
// distinct from the value 0, so callers never see a negative number.
TEST(CommandLineNumbers, DecimalOrHexadecimalInEitherCase) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},          {"31", 31},          {"0x1f", 31},        {"0X1F", 31},
        {"0xab", 0xAB},    {"0xAb", 0xAB},      {"0x7fffffff", 0x7FFFFFFF},
        {"2147483647", 2147483647},             {"2147483648", std::nullopt},
        {"0x80000000", std::nullopt},           {"0x", std::nullopt}, {"", std::nullopt},
        {"-1", std::nullopt}, {"+1", std::nullopt}, {"12abc", std::nullopt}, {"0xg", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(cli::ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

// 0x1f and 31 name the same area, so the two files must agree byte for byte. This shows that the
// sub-command itself accepts both notations, not only the parser.
TEST_F(CommandLine, NumbersAreDecimalOrHexadecimal) {
    ASSERT_EQ(RunCli({"tileset", ages, "0x1f", "0", Out("hex.png")}).status, cli::kSuccess);
    ASSERT_EQ(RunCli({"tileset", ages, "31", "0", Out("dec.png")}).status, cli::kSuccess);
    EXPECT_EQ(test::ReadFileBytes(Out("hex.png")), test::ReadFileBytes(Out("dec.png")));
}

TEST_F(CommandLine, BatchStopsAtTheFirstFailureAndCountsWhatItWrote) {
    // A directory already holding the name makes opening the file fail, whatever rights the user
    // running the test has.
    std::filesystem::create_directory(Out("t02.png"));  // the third file cannot be created
    // One job makes the order certain: t00 and t01 are done and t02 fails. With several, later
    // files could be finished before the failure, and the count of 2 would not be fixed.
    const Outcome run = RunCli({"all-tilesets", ages, Out("t"), "--jobs", "1"});
    EXPECT_EQ(run.status, cli::kFailure);
    EXPECT_EQ(run.err, "quillot-export: could not write '" + Out("t02.png") +
                           "': Is a directory; stopped after 2 of 128 files\n");
    std::vector<std::string> written = folder.RegularFiles();
    // The prefix t0 would also match t03 and those after it, so a count of two shows that nothing
    // was written past the failure. The directory t02.png is not among the regular files.
    EXPECT_EQ(std::count_if(written.begin(), written.end(),
                            [](const std::string& n) { return n.rfind("t0", 0) == 0; }),
              2);
    EXPECT_TRUE(std::filesystem::is_regular_file(Out("t00.png")));
    EXPECT_TRUE(std::filesystem::is_regular_file(Out("t01.png")));
}

TEST_F(CommandLine, ProgressOnlyOnATerminal) {
    // The last argument tells the driver whether standard error is a terminal. The two runs are
    // otherwise alike apart from the base name.
    const Outcome quiet = RunCli({"minimaps", ages, Out("q")}, false);
    EXPECT_EQ(quiet.status, cli::kSuccess);
    // No progress: only the closing summary.
    EXPECT_EQ(quiet.err, "quillot-export: 40 minimaps written to " + Out("q") + "*.png\n");
    EXPECT_EQ(quiet.out, "");

    const Outcome shown = RunCli({"minimaps", ages, Out("s")}, true);
    EXPECT_EQ(shown.status, cli::kSuccess);
    // The carriage return takes the cursor back to the start of the line, so each count overwrites
    // the one before. Only the last count is followed by a newline.
    EXPECT_NE(shown.err.find("\r1 of 40 files written"), std::string::npos);
    EXPECT_NE(shown.err.find("\r40 of 40 files written\n"), std::string::npos);
    EXPECT_EQ(shown.err.back(), '\n');

    // A failure starts its message on a fresh line after the progress.
    std::filesystem::create_directory(Out("f01.png"));
    // With one job, f00 is written and f01 is blocked by the directory, so the count stands at
    // exactly 1 when the error arrives. The newline between them keeps the message from running on
    // behind the count.
    const Outcome failed = RunCli({"minimaps", ages, Out("f"), "--jobs", "1"}, true);
    EXPECT_EQ(failed.status, cli::kFailure);
    EXPECT_NE(failed.err.find("\r1 of 40 files written\nquillot-export: could not write"),
              std::string::npos)
        << failed.err;
}

}  // namespace
}  // namespace quillot
