// A cut, a long and a modified copy of a built cartridge: `info` gives the
// header's ROM size and both checksums, in text and JSON, every picture
// command warns on stderr and still draws (exit status 0), and the atlas
// page says it in its bar.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "tests/support/CliRun.h"
#include "tests/support/SyntheticImages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TwoAreaCartridge.h"
#include "export/cli/CommandLine.h"
#include "tests/cartbuilder/CartridgeBuilder.h"

namespace quillot {
namespace {

using test::RunCli;

// Drives the exporter through RunCli on images whose size or bytes disagree with their header, and
// compares status, stderr and output. The fixture builds and seals one cartridge, then saves it
// and its first half in a temporary folder; the tests that need other damage alter a copy. The
// expected checksum figures are worked out from the fixture's own bytes, so built must stay
// unchanged after SetUp.
constexpr char kCutWarning[] =
    "quillot-export: warning: the image has 512 KiB, its header says 1 MiB: a cut dump; rooms past the cut are "
    "drawn from missing bytes\n";

// The console's sum of every byte but the two that hold it.
uint16_t Sum(const Bytes& image) {
    // The total wraps at 16 bits: the addition is done as int and the cast drops the carry, so
    // 0xFFFF plus 2 gives 1.
    uint16_t sum = 0;
    for (size_t i = 0; i < image.size(); ++i)
        if (i != 0x14E && i != 0x14F) sum = static_cast<uint16_t>(sum + image[i]);
    return sum;
}

// The width counts the digits after the 0x, so Hex(5, 4) gives "0x0005". Eight digits, the prefix
// and the terminator take 11 of the 12 bytes.
std::string Hex(unsigned value, int digits) {
    char text[12];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// Binary mode keeps line ends as written; a file that can't be opened reads as an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ImageWarnings : public ::testing::Test {
protected:
    void SetUp() override {
        built = test::BuildTwoAreaCartridge(test::TwoAreaDescription(Ages));  // 64 banks: 1 MiB
        // A failure here ends SetUp and keeps the test body from running, so the fixed offsets
        // below are never used on an image of another size.
        ASSERT_EQ(built.size(), 1024u * 1024u);
        // A byte in the half that is cut, so that the cut changes the sum.
        built[0x90000] = 0x5A;
        // Has to come after the patch, so that the stored sum counts the 0x5A, and before the cut,
        // so that both images carry the same header.
        cart::SealChecksums(built);
        builtPath = Write("built.gbc", built);
        // Keeps offsets below 0x80000: the header stays, the patched byte at 0x90000 goes, and the
        // stored global sum no longer fits.
        cut.assign(built.begin(), built.begin() + 512 * 1024);
        cutPath = Write("cut.gbc", cut);
    }
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = folder.File(name);
        test::WriteFile(path, bytes);
        return path;
    }
    // The stored sum is read from built, high byte first, even when another image is passed. That
    // holds for cut, whose header bytes are the same.
    std::string GlobalLine(const Bytes& image) const {
        const uint16_t stored = static_cast<uint16_t>(built[0x14E] << 8 | built[0x14F]);
        const uint16_t sum = Sum(image);
        return "Global checksum: " + Hex(stored, 4) +
               (sum == stored ? ", matches\n" : ", does not match: the image sums to " + Hex(sum, 4) + "\n");
    }

    // GoogleTest makes a new fixture object for each test, so files and images aren't shared
    // between tests.
    test::TempFolder folder;
    Bytes built, cut;
    std::string builtPath, cutPath;
};

TEST_F(ImageWarnings, InfoGivesTheHeadersSizeAndChecksums) {
    // Serves both cases, since the cut leaves the header and its checksum untouched.
    const std::string header = "Header checksum: " + Hex(built[0x14D], 2) + ", matches\n";
    const struct Case {
        const char* name;
        const Bytes* image;
        std::string path;
        std::string err;
    } cases[] = {
        {"as built", &built, builtPath, ""},
        {"cut", &cut, cutPath,
         std::string(kCutWarning) + "quillot-export: warning: the global checksum (0x14E-0x14F) is " +
             Hex(static_cast<unsigned>(built[0x14E] << 8 | built[0x14F]), 4) + " but the image sums to " +
             Hex(Sum(cut), 4) + ": modified or damaged image\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::CliOutcome run = RunCli({"info", c.path});
        EXPECT_EQ(run.status, cli::kSuccess);
        EXPECT_EQ(run.err, c.err);
        // Searched for as one block, which also fixes the order of the lines and that nothing
        // stands between them. The block ends at the Planes label, so the value after it is left
        // open.
        const std::string facts = "Size:    " + std::to_string(c.image->size()) + " bytes\n" +
                                  "ROM size:        1 MiB in the header (byte 0x148 is 0x05)\n" + header +
                                  GlobalLine(*c.image) + "Planes:  ";
        EXPECT_NE(run.out.find(facts), std::string::npos) << run.out.substr(0, 400);
    }
}

TEST_F(ImageWarnings, InfoJsonListsThemUnderWarnings) {
    Bytes changed = built;
    ASSERT_EQ(changed[0x14C], 0);
    changed[0x14C] = 1;  // the version byte: the header checksum no longer matches
    const std::string changedPath = Write("changed.gbc", changed);
    const test::CliOutcome run = RunCli({"info", "--json", changedPath});
    ASSERT_EQ(run.status, cli::kSuccess) << run.err;
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    // The header checksum subtracts each byte it covers, so raising the version by one lowers the
    // result by one. The cast wraps 0x00 round to 0xFF.
    const std::string headerDoubt = "the header checksum (0x14D) is " + Hex(built[0x14D], 2) +
                                    " but the header sums to " + Hex(static_cast<uint8_t>(built[0x14D] - 1), 2) +
                                    ": modified or damaged image";
    ASSERT_EQ(doc["warnings"].size(), 2u) << doc["warnings"].dump();
    EXPECT_EQ(doc["warnings"][0], headerDoubt);
    // The version byte counts in the global sum too, so this second warning is due. Only its start
    // is compared; the computed figure is checked below.
    EXPECT_EQ(doc["warnings"][1].get<std::string>().rfind("the global checksum (0x14E-0x14F) is ", 0), 0u);
    EXPECT_EQ(doc["header"]["romSizeByte"], 5);
    EXPECT_EQ(doc["header"]["romSize"], 1024 * 1024);
    EXPECT_EQ(doc["header"]["headerChecksum"]["stored"], built[0x14D]);
    EXPECT_EQ(doc["header"]["headerChecksum"]["matches"], false);
    EXPECT_EQ(doc["header"]["globalChecksum"]["computed"], Sum(changed));
    EXPECT_EQ(doc["header"]["globalChecksum"]["matches"], false);

    const nlohmann::json clean = nlohmann::json::parse(RunCli({"info", "--json", builtPath}).out);
    EXPECT_TRUE(clean["warnings"].empty());
    EXPECT_EQ(clean["header"]["headerChecksum"]["matches"], true);
    EXPECT_EQ(clean["header"]["globalChecksum"]["matches"], true);
}

TEST_F(ImageWarnings, EveryPictureCommandWarnsAndStillDraws) {
    Bytes longer = built;
    // Adds 16 KiB, which makes the 1040 KiB in the warning. With the sum unchanged, the size is
    // the only thing left to warn about.
    longer.resize(longer.size() + 0x4000, 0);  // zeros leave the sum as it was
    const std::string longPath = Write("long.gbc", longer);
    const std::string longWarning =
        "quillot-export: warning: the image has 1040 KiB, its header says 1 MiB: an overdump or added bytes; the "
        "cartridge ends at 1 MiB\n";
    // Written without the image path, which the loop below puts in after the command name.
    const std::vector<std::vector<std::string>> commands = {
        {"tileset", "1", "0", "t.png"}, {"map", "0", "1", "1", "m.png"}, {"plane", "0", "p.png"},
        {"plane", "--contents", "0", "pc.png"}, {"all-tilesets", "at"}, {"all-planes", "ap"},
        {"minimaps", "mm"}, {"tmx", "0", "one.tmx"}, {"all-tmx", "tmx"}, {"atlas", "atlas"}, {"contents"},
    };
    // The empty string marks the cut image, for which only the start of stderr is compared,
    // because a checksum warning follows the size warning.
    for (const auto& [path, warning] : {std::pair{longPath, longWarning}, std::pair{cutPath, std::string()}})
        for (std::vector<std::string> args : commands) {
            SCOPED_TRACE(args[0] + " " + path);
            // Outputs go into the folder; the image is the second argument.
            for (size_t i = 1; i < args.size(); ++i)
                if (args[i].find_first_not_of("0123456789") != std::string::npos && args[i][0] != '-')
                    args[i] = folder.File(args[i]);
            // Done after the loop, which would otherwise treat the image path as an output name.
            args.insert(args.begin() + 1, path);
            const test::CliOutcome run = RunCli(args);
            EXPECT_EQ(run.status, cli::kSuccess) << run.err;
            if (!warning.empty()) EXPECT_EQ(test::WithoutSummary(run.err), warning);
            else EXPECT_EQ(run.err.rfind(kCutWarning, 0), 0u) << run.err;
        }
}

TEST_F(ImageWarnings, TheAtlasPageSaysItInItsBar) {
    ASSERT_EQ(RunCli({"atlas", cutPath, folder.File("cut-atlas")}).status, cli::kSuccess);
    ASSERT_EQ(RunCli({"atlas", builtPath, folder.File("atlas")}).status, cli::kSuccess);
    const std::string page = ReadText(folder.File("cut-atlas/index.html"));
    const size_t bar = page.find("<strong id=\"title\">");
    const size_t warnings = page.find("<span id=\"warnings\" role=\"alert\"");
    ASSERT_NE(warnings, std::string::npos) << page;
    // The offsets stand in for parsing the page: the warnings must come after the title and before
    // the header closes. A missing title gives npos and fails here.
    EXPECT_GT(warnings, bar);
    EXPECT_LT(warnings, page.find("</header>"));
    // The search starts at the warnings element, so the same words earlier in the page wouldn't
    // count. Here the warnings run on as sentences, without the stderr prefix.
    EXPECT_NE(page.find("The image has 512 KiB, its header says 1 MiB: a cut dump; rooms past the cut are drawn "
                        "from missing bytes. The global checksum",
                        warnings),
              std::string::npos);
    // The intact image must not get the element at all, not even an empty one.
    EXPECT_EQ(ReadText(folder.File("atlas/index.html")).find("id=\"warnings\""), std::string::npos);
}

}  // namespace
}  // namespace quillot
