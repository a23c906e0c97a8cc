#include "game/save/GameDateSaveLoad.h"

#include <iterator>
#include <optional>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/storage/XmlDocument.h"
#include "game/board/GameDate.h"
#include "game/board/MergeGame.h"
#include "game/board/SaveTexts.h"

namespace game {

engine::Ref<GameDateSaveLoad> GameDateSaveLoad::instance;

namespace {
// The cell values come from the root's third child node, whatever its name.
constexpr size_t valuesNodeIndex = 2;
// A save file is under a kilobyte; one far larger is damage, refused before it is parsed.
constexpr size_t maxFileSize = 64 * 1024;

// One child node of the save file's root, of any kind: the reader's position rule counts them all.
struct ChildNode {
    bool element = false;
    std::string name;
    std::string text;
};

// The child nodes of the document's first node, in document order, of every kind.
std::vector<ChildNode> RootChildNodes(const engine::XmlDocument& document)
{
    std::vector<ChildNode> nodes;
    for (engine::XmlNode child = document.DocumentNode().FirstChild().FirstChild(); child; child = child.NextSibling())
        nodes.push_back({child.IsElement(), child.Name(), child.Text()});
    return nodes;
}

bool Fail(std::string& why, std::string reason)
{
    why = std::move(reason);
    return false;
}

// The texts of a save file's elements, found by name (the cell values by the position rule); false, with
// the reason, when the file is no save file. Whether the texts hold a game is the game's to say.
bool ReadTexts(std::string_view text, SaveTexts& texts, std::string& valuesNodeName, std::string& why)
{
    engine::XmlDocument document;
    std::string error;
    if (!document.LoadText(text, error))
        return Fail(why, error);
    if (!document.DocumentNode().FirstChild().IsElement())
        return Fail(why, "something other than the root element comes first");
    std::vector<ChildNode> nodes = RootChildNodes(document);
    const std::pair<const char*, std::string*> named[] = {
        {"BlockState", &texts.BlockState}, {"Score", &texts.Score}, {"BlockIndex", &texts.BlockIndex},
        {"CreateBlockListColor", &texts.CreateBlockListColor}, {"ExchangeNum", &texts.ExchangeNum},
        {"DelNum", &texts.DelNum}};
    std::vector<bool> found(std::size(named), false);
    for (const ChildNode& node : nodes)
        for (size_t i = 0; i < std::size(named); ++i) {
            if (node.name != named[i].first)
                continue;
            if (found[i])
                return Fail(why, "<" + node.name + "> appears twice");
            found[i] = true;
            *named[i].second = node.text;
        }
    for (size_t i = 0; i < std::size(named); ++i)
        if (!found[i])
            return Fail(why, std::string("no <") + named[i].first + ">");
    if (nodes.size() <= valuesNodeIndex || !nodes[valuesNodeIndex].element ||
        nodes[valuesNodeIndex].name != "BlockColor")
        return Fail(why, "the root's third child node is not <BlockColor>");
    texts.BlockColor = nodes[valuesNodeIndex].text;
    valuesNodeName = nodes[valuesNodeIndex].name;
    return true;
}

// Whether the document has the shape the reader needs; the writer only fills in texts.
bool HasSaveShape(const engine::XmlDocument& document)
{
    engine::XmlNode root = document.DocumentNode().FirstChild();
    if (!root.IsElement() || root.Child("MapSize").Children().size() < 2)
        return false;
    for (const char* name : {"BlockState", "BlockColor", "Score", "BlockIndex", "CreateBlockListColor", "ExchangeNum", "DelNum"})
        if (root.Children(name).size() != 1)
            return false;
    std::vector<ChildNode> nodes = RootChildNodes(document);
    return nodes.size() > valuesNodeIndex && nodes[valuesNodeIndex].element && nodes[valuesNodeIndex].name == "BlockColor";
}

// Moves a damaged save file aside and says where it went, for the log line.
std::string SetAside(const std::string& path)
{
    const std::optional<std::filesystem::path> aside = engine::Files::MoveAside(path);
    return aside ? "moved aside as " + aside->filename().string() : std::string("could not be moved aside");
}

// The save file at SAVEPATH, or a new one from the template when there is none or the one there is damaged.
bool OpenSaveFile(const std::string& savePath, const std::string& templateName, engine::XmlDocument& document)
{
    std::string error;
    if (engine::Files::Exists(savePath)) {
        std::optional<std::string> text = engine::Files::ReadText(savePath, maxFileSize, error);
        if (text && document.LoadText(*text, error) && HasSaveShape(document))
            return true;
        // Filling in a file the reader would refuse would lose the game; keep it aside and start afresh.
        engine::Debug::Log("save file " + savePath + " is damaged (" +
                           (error.empty() ? "not a save file's shape" : error) + "); " +
                           SetAside(savePath) + ", writing a new one");
    } else {
        engine::Debug::Log("not exit");
    }
    std::optional<std::string> seed = engine::Resources::LoadText(templateName);
    if (!seed || !document.LoadText(*seed, error) || !HasSaveShape(document)) {
        engine::Debug::Log("save file " + savePath + " not written: the template \"" + templateName +
                           "\" is missing or damaged");
        return false;
    }
    if (!document.SaveFile(savePath, maxFileSize)) {
        engine::Debug::Log("save file " + savePath + " could not be written");
        return false;
    }
    return true;
}
} // namespace

void GameDateSaveLoad::Awake()
{
    instance = this;
    levelName = engine::SceneManager::ActiveName();
    savePath = SavePathOf(levelName);
}

std::string GameDateSaveLoad::SavePathOf(const std::string& levelName)
{
    return engine::DataDirectory::Get().string() + "/" + levelName + ".xml";
}

void GameDateSaveLoad::Start() { engine::Debug::Log(savePath); }

std::vector<std::string> GameDateSaveLoad::StringSplit(const std::string& originalStr)
{
    return SaveTexts::Split(originalStr);
}

bool GameDateSaveLoad::LoadDate()
{
    MergeGame& game = table->Setup();
    // No file: the game scene resumes nothing but the shape of its piece (the first, 0).
    if (!engine::Files::Exists(savePath)) {
        game.Begin(0);
        return true;
    }
    SaveTexts texts;
    std::string valuesNodeName;
    std::string why;
    std::optional<std::string> text = engine::Files::ReadText(savePath, maxFileSize, why);
    if (!text || !ReadTexts(*text, texts, valuesNodeName, why) || !game.Load(texts, why)) {
        engine::Debug::Log("save file " + savePath + " is damaged (" + why + "); " +
                           SetAside(savePath) + ", starting a new game");
        return false;
    }
    engine::Debug::Log("xe2" + valuesNodeName);
    return true;
}

bool GameDateSaveLoad::SaveDate() { return table && WriteTexts(savePath, table->Game().Save(), GameDateName); }

bool GameDateSaveLoad::WriteTexts(const std::string& savePath, const SaveTexts& texts, const std::string& templateName)
{
    engine::XmlDocument document;
    if (!OpenSaveFile(savePath, templateName, document))
        return false;
    for (engine::XmlNode node : document.DocumentNode().FirstChild().Children()) {
        std::string name = node.Name();
        if (name == "MapSize") {
            std::vector<engine::XmlNode> size = node.Children();
            size[0].SetText(std::to_string(GameDate::width));
            size[1].SetText(std::to_string(GameDate::height));
        } else if (name == "BlockState") {
            node.SetText(texts.BlockState);
        } else if (name == "Score") {
            node.SetText(texts.Score);
        } else if (name == "BlockColor") {
            node.SetText(texts.BlockColor);
        } else if (name == "BlockIndex") {
            node.SetText(texts.BlockIndex);
        } else if (name == "CreateBlockListColor") {
            node.SetText(texts.CreateBlockListColor);
        } else if (name == "ExchangeNum") {
            node.SetText(texts.ExchangeNum);
        } else if (name == "DelNum") {
            node.SetText(texts.DelNum);
        }
    }
    if (!document.SaveFile(savePath, maxFileSize)) {
        engine::Debug::Log("save file " + savePath + " could not be written");
        return false;
    }
    return true;
}

} // namespace game
