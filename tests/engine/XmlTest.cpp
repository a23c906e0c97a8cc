/*
 * Parses, changes, saves and reloads small XML documents and checks what survives, what is refused
 * and what the error says. Nodes are handles into their document: a change made through one shows
 * up in the document's text. Loads report failure by returning false and filling in the error, and
 * leave the document without a root, even if it held one before. File reads and writes take a
 * limit in bytes, and each test that touches the disk does so in a temporary directory of its own.
 */
#include "engine/storage/Files.h"
#include "engine/storage/XmlDocument.h"
#include "engine/storage/XmlNode.h"
#include "tests/engine/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// Holds both spellings of an empty element, BlockState with a closing tag and BlockColor without;
// setting text must work on either.
const char* const Template = R"(<Save>
  <MapSize><W>0</W><H>0</H></MapSize>
  <BlockState></BlockState>
  <BlockColor />
  <Score>0</Score>
</Save>
)";

// Keeps document order and repeated names, so a single comparison checks order and number
// together.
std::vector<std::string> Names(const std::vector<XmlNode>& nodes)
{
    std::vector<std::string> names;
    for (const XmlNode& node : nodes)
        names.push_back(node.Name());
    return names;
}

// Covers what a round trip could damage: trailing spaces in a text, characters that need escaping,
// and the order of children after one is removed and another appended.
TEST(Xml, ChangesSurviveSavingAndLoadingWithoutADeclaration)
{
    tests::TempDir temp;
    XmlDocument document;
    std::string error;
    ASSERT_TRUE(document.LoadText(Template, error)) << error;
    XmlNode root = document.Root();
    root.Child("BlockState").SetText("1 0 0 ");
    root.Child("BlockColor").SetText("2 -1 -1 ");
    root.Child("Score").SetText("<&>\"'");
    root.SetAttribute("version", "2");
    // Setting an attribute again replaces its value; a second attribute of the same name would
    // make the XML malformed.
    root.SetAttribute("version", "3");
    root.AppendChild("Extra").SetText("x");
    EXPECT_TRUE(root.RemoveChild(root.Child("MapSize")));
    // The second lookup finds nothing and yields an empty node; removing that reports false and
    // changes nothing.
    EXPECT_FALSE(root.RemoveChild(root.Child("MapSize")));

    const std::string text = document.ToText();
    EXPECT_EQ(text.find("<?xml"), std::string::npos) << text;
    ASSERT_TRUE(document.SaveFile(temp / "save.xml", 4096));

    XmlDocument reloaded;
    ASSERT_TRUE(reloaded.LoadFile(temp / "save.xml", 4096, error)) << error;
    // Equal texts show that the indentation written on saving is not read back as content, which
    // would make a document grow with each save.
    EXPECT_EQ(reloaded.ToText(), text);
    const XmlNode again = reloaded.Root();
    EXPECT_EQ(reloaded.DocumentNode().FirstChild(), again);
    EXPECT_TRUE(again.IsElement());
    EXPECT_EQ(again.Name(), "Save");
    EXPECT_EQ(Names(again.Children()), (std::vector<std::string>{"BlockState", "BlockColor", "Score", "Extra"}));
    // Index 1 is BlockColor, since MapSize, once the first child, has been removed.
    EXPECT_EQ(again.Children()[1].Text(), "2 -1 -1 ");
    EXPECT_EQ(again.Child("BlockState").Text(), "1 0 0 ");
    EXPECT_EQ(again.Child("Score").Text(), "<&>\"'");
    EXPECT_EQ(again.Attribute("version"), "3");
    EXPECT_EQ(again.Attribute("missing"), "");
}

// Root finds the element wherever it stands, while the document node's first child shows what
// precedes it. A declaration or a comment counts as a node there; leading white space does not.
TEST(Xml, WhatComesBeforeTheRootElementIsVisible)
{
    struct Case {
        const char* text;
        bool rootFirst;
    };
    const Case cases[] = {
        {"<Save><A/></Save>", true},
        {"  \n<Save/>", true},
        {"<?xml version=\"1.0\"?><Save/>", false},
        {"<!-- saved game --><Save/>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XmlDocument document;
        std::string error;
        ASSERT_TRUE(document.LoadText(c.text, error)) << error;
        const XmlNode first = document.DocumentNode().FirstChild();
        EXPECT_EQ(first.IsElement() && first == document.Root(), c.rootFirst);
        EXPECT_EQ(document.Root().Name(), "Save");
    }
}

// FirstChild returns whatever node comes first, here the text, while Child and Children look at
// elements alone.
TEST(Xml, ChildrenSkipTextAndCommentsAndKeepDocumentOrder)
{
    XmlDocument document;
    std::string error;
    ASSERT_TRUE(document.LoadText("<r>text<a>1</a><!--c--><b/><a>2</a></r>", error)) << error;
    const XmlNode root = document.Root();
    EXPECT_EQ(Names(root.Children()), (std::vector<std::string>{"a", "b", "a"}));
    const std::vector<XmlNode> as = root.Children("a");
    ASSERT_EQ(as.size(), 2u);
    EXPECT_EQ(as[0].Text(), "1");
    EXPECT_EQ(as[1].Text(), "2");
    EXPECT_FALSE(root.FirstChild().IsElement());
    EXPECT_EQ(root.FirstChild().Text(), "text");
    // A failed lookup gives a node that tests false and can be asked further: the chain on the
    // next line ends in an empty text, so callers need not check each step.
    EXPECT_FALSE(root.Child("missing"));
    EXPECT_EQ(root.Child("missing").Child("deeper").Text(), "");
}

// Each refusal must give a position, as a byte offset or as a line. The unquoted attribute value,
// for example, stands on the second line and is reported there.
TEST(Xml, MalformedTextIsRefusedSayingWhereAndLeavesAnEmptyDocument)
{
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"", "offset 0"},
        {"just text", "offset"},
        {"<Save>", "offset"},
        {"<Save><A></B></Save>", "line 1"},
        {"<Save>\n  <A x=1/>\n</Save>", "line 2"},
        {"<Save/><Other/>trailing <", "offset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XmlDocument document;
        std::string error;
        // Loaded first so that the final check has something to catch: a refused load must drop
        // the old root, not leave it looking like the new content.
        ASSERT_TRUE(document.LoadText("<Old/>", error));
        EXPECT_FALSE(document.LoadText(c.text, error));
        EXPECT_NE(error.find("XML error at"), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_FALSE(document.Root());
    }
}

// The path belongs in the message whether the file is missing, unparsable or too large.
TEST(Xml, LoadFileNamesTheFileItCannotUse)
{
    tests::TempDir temp;
    XmlDocument document;
    std::string error;
    EXPECT_FALSE(document.LoadFile(temp / "missing.xml", 4096, error));
    EXPECT_NE(error.find("missing.xml"), std::string::npos) << error;

    // A document without a root can be written but not read back, which makes an easy damaged
    // file.
    ASSERT_TRUE(XmlDocument().SaveFile(temp / "empty.xml", 4096));
    EXPECT_FALSE(document.LoadFile(temp / "empty.xml", 4096, error));
    EXPECT_NE(error.find("empty.xml: XML error"), std::string::npos) << error;

    ASSERT_TRUE(document.LoadText(Template, error));
    ASSERT_TRUE(document.SaveFile(temp / "save.xml", 4096));
    // The limit is inclusive: a file of exactly this many bytes loads, and one byte less refuses
    // it. The pair also shows that the file holds as many bytes as ToText returns.
    const size_t size = document.ToText().size();
    EXPECT_TRUE(document.LoadFile(temp / "save.xml", size, error)) << error;
    EXPECT_FALSE(document.LoadFile(temp / "save.xml", size - 1, error));
    EXPECT_EQ(error, (temp / "save.xml").string() + ": it is larger than " + std::to_string(size - 1) + " bytes");
    // The load just before had succeeded, so the refusal is what emptied the document.
    EXPECT_FALSE(document.Root());
}

// A million nested elements parse without recursion; walking or freeing them one by one would not, so
// anything deeper than the game's files ever are is refused as damage.
TEST(Xml, DocumentsNestedDeeperThanSixteenLevelsAreRefused)
{
    // Wraps the given content in that many elements, all opened before any is closed.
    auto nested = [](int depth, const std::string& inside) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<a>";
        text += inside;
        for (int i = 0; i < depth; ++i)
            text += "</a>";
        return text;
    };
    struct Case {
        std::string text;
        bool loads;
    };
    const Case cases[] = {
        {nested(XmlDocument::MaxDepth, "text"), true},
        {"<!-- a --><r>" + nested(XmlDocument::MaxDepth - 1, "") + "<b/></r><!-- b -->", true},
        {nested(XmlDocument::MaxDepth + 1, ""), false},
        {"<r><b/><c>" + nested(XmlDocument::MaxDepth - 1, "") + "</c></r>", false},
        {nested(1'000'000, ""), false},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters, since the longest case runs to 7 million.
        SCOPED_TRACE(c.text.substr(0, 80));
        XmlDocument document;
        std::string error;
        EXPECT_EQ(document.LoadText(c.text, error), c.loads) << error;
        if (!c.loads) {
            EXPECT_EQ(error, "XML nested deeper than 16 levels");
            EXPECT_FALSE(document.Root());
        }
    }
}

// What is written with a limit is read back with it: a document read at the limit from a file that was not
// indented is written without indentation rather than past the limit, and one that cannot fit is not written.
TEST(Xml, SaveFileNeverWritesWhatTheSameLimitRefusesToRead)
{
    tests::TempDir temp;
    std::string text = "<Save>";
    // Builds a file of exactly 4096 bytes. The closing tag needs 7, so the rest may reach 4089: 6
    // for the opening tag and 1020 elements of 4 make 4086, and the resize adds 3 spaces.
    while (text.size() + 4 <= 4096 - 7)
        text += "<a/>";
    text.resize(4096 - 7, ' ');
    text += "</Save>";
    ASSERT_EQ(text.size(), 4096u);
    // Binary, so that no byte is translated and the size stays exact. The unnamed stream is closed
    // at the end of the statement, before the file is loaded.
    std::ofstream(temp / "save.xml", std::ios::binary) << text;

    XmlDocument document;
    std::string error;
    ASSERT_TRUE(document.LoadFile(temp / "save.xml", 4096, error)) << error;
    ASSERT_GT(document.ToText().size(), 4096u) << "indented, it would not fit";
    // Succeeds by leaving out the indentation, and the reload under the same limit shows that
    // nothing else was lost.
    ASSERT_TRUE(document.SaveFile(temp / "save.xml", 4096));
    XmlDocument reloaded;
    ASSERT_TRUE(reloaded.LoadFile(temp / "save.xml", 4096, error)) << error;
    EXPECT_EQ(reloaded.ToText(), document.ToText());

    // Escaped, a text of '>' takes four times its room: too large whichever way it is written.
    document.Root().AppendChild("Score").SetText(std::string(2000, '>'));
    // Taken before the save that must fail: 2000 characters escaped to 8000 bytes exceed 4096 in
    // either form, and the previous file has to remain byte for byte.
    const std::string before = *Files::ReadText(temp / "save.xml");
    EXPECT_FALSE(document.SaveFile(temp / "save.xml", 4096));
    EXPECT_EQ(Files::ReadText(temp / "save.xml"), before);
}

} // namespace
} // namespace engine
