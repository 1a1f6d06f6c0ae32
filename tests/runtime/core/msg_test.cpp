#include "runtime/core/errors.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/msg.h"
#include "runtime/core/msg_texts.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace qdx;

namespace {

std::string S(const QString& aText) {
    return aText.toStdString();
}

void WriteFile(const QString& aFileName, const QByteArray& aBytes) {
    QFile file(aFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(aBytes), aBytes.size());
}

// Every test leaves the process-wide catalogue as it found it: built-in texts only.
class MsgCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        TQDXMsg::LoadResources(QString());
    }
    void TearDown() override { TQDXMsg::LoadResources(QString()); }

    QString Path(const QString& aName) const { return fDir.filePath(aName); }

    QTemporaryDir fDir;
};

using TLookup = QString (*)(const QString&);

struct LookupCase {
    TLookup lookup;
    const char* name;
    const char* text;
};

const LookupCase kBuiltIn[] = {
    {&TQDXMsg::GetErrorValue, "EmptyText", "The text cannot be empty"},
    {&TQDXMsg::GetErrorValue, "Polygon", "Polygon needs at leat three points"},
    {&TQDXMsg::GetErrorValue, "Geocoding", "Geocoding error"},
    {&TQDXMsg::GetInfoValue, "LabelName", "My label"},
    {&TQDXMsg::GetInfoValue, "BoxLayer", "Box Layer"},
    {&TQDXMsg::GetPropValue, "Left", "Left"},
    {&TQDXMsg::GetPropValue, "Embeded", "Embeded"},
    {&TQDXMsg::GetPropValue, "NumLabs", "N\u00BA labels"},
    {&TQDXMsg::GetPropValue, "ZOrderLayer", "Display items acording layer position"},
    {&TQDXMsg::GetDialogsValue, "Ok", "Ok"},
    {&TQDXMsg::GetDialogsValue, "FilterJson", "JSON file|*.json"},
    {&TQDXMsg::GetDialogsValue, "GepMap", "Request Map"},
    {&TQDXMsg::GetEditorValue, "OrtoLines", "Ortogonal Lines"},
    {&TQDXMsg::GetEditorValue, "Zoom", "Zoom"},
    {&TQDXMsg::GetActionsValue, "TrimLines", "Trime Lines"},
    {&TQDXMsg::GetActionsValue, "DrawNutriScore", "Draw Nutri-Score"},
    {&TQDXMsg::GetActionsValue, "DeleteQuest", "Delete selected question?"},
    {&TQDXMsg::GetListValue, "Unassign", "Unassign"},
    {&TQDXMsg::GetListValue, "PartDrillDim", "Parts and drills with sizes"},
    // Keys the drawing actions and dialogs need besides the ones every language file carries.
    {&TQDXMsg::GetActionsValue, "DrawFlow", "Draw Flowchart"},
    {&TQDXMsg::GetActionsValue, "DrawDimRad1", "Draw Radial Dimension"},
    {&TQDXMsg::GetActionsValue, "DrawDimDia2", "Draw Diameter Dimension"},
    {&TQDXMsg::GetErrorValue, "DelDefLayer", "The default layer cannot be removed"},
};

TEST_F(MsgCatalogue, BuiltInTextsAreReachedThroughTheirGroup) {
    for (const LookupCase& c : kBuiltIn)
        EXPECT_EQ(S(c.lookup(QString::fromUtf8(c.name))), c.text) << c.name;
}

const LookupCase kNotFound[] = {
    {&TQDXMsg::GetErrorValue, "emptytext", ""}, {&TQDXMsg::GetErrorValue, "EMPTYTEXT", ""},
    {&TQDXMsg::GetPropValue, "left", ""},       {&TQDXMsg::GetPropValue, "proLeft", ""},
    {&TQDXMsg::GetPropValue, "EmptyText", ""}, // an err key through the pro lookup
    {&TQDXMsg::GetListValue, "", ""},           {&TQDXMsg::GetCommandValue, "Open", ""},
    {&TQDXMsg::GetCommandValue, "", ""},
};

TEST_F(MsgCatalogue, WrongCaseWrongGroupAndCommandsAreNotFound) {
    for (const LookupCase& c : kNotFound)
        EXPECT_EQ(S(c.lookup(QString::fromUtf8(c.name))), "not found") << c.name;
}

// The built-in catalogue written out: the sections in the order their first sorted key appears,
// the key count of each group, and the keys sorted ignoring letter case.
TEST_F(MsgCatalogue, SavedBuiltInFileHasSectionsCountsAndSortedKeys) {
    const QString file = Path("en.ini");
    TQDXMsg::SaveToIniFile(file);
    const TIniFile ini = TIniFile::Load(file);

    const QStringList expectedSections{"language", "Actions", "Dialogs", "Editor",
                                       "Error",    "Info",    "List",    "Properties"};
    EXPECT_EQ(ini.Sections(), expectedSections);
    EXPECT_EQ(ini.SectionValues("language"), (QList<TIniFile::TEntry>{{"name", "english"}}));

    // The English file has the 66 act, 76 dia, 34 edi, 15 err, 4 inf, 57 lis and 166 pro keys
    // every language file carries, and besides them five action prompts, the 50 captions, menu
    // entries and file filters and the 74 failure texts of the visual library and the designer
    // plug-in, three of their field captions, and the refusals of a list entry and of a placed
    // symbol's colour or pen width that an inspector edit sends.
    const std::pair<const char*, int> counts[] = {
        {"Actions", 66 + 5}, {"Dialogs", 76 + 50}, {"Editor", 34},         {"Error", 15 + 74 + 2},
        {"Info", 4},         {"List", 57},         {"Properties", 166 + 3}};
    int total = 0;
    for (const auto& [section, count] : counts) {
        const auto entries = ini.SectionValues(section);
        EXPECT_EQ(entries.size(), count) << section;
        total += int(entries.size());
        for (qsizetype i = 1; i < entries.size(); ++i) {
            const QString before = entries[i - 1].Name + '=' + entries[i - 1].Value;
            const QString after = entries[i].Name + '=' + entries[i].Value;
            EXPECT_LT(before.compare(after, Qt::CaseInsensitive), 0)
                << S(before) << " / " << S(after);
        }
    }
    EXPECT_EQ(total, 418 + 134);

    // Every text reads back as written: none starts or ends with a blank the reader drops.
    QHash<QString, QString> written;
    for (const QString& section : ini.Sections())
        for (const TIniFile::TEntry& entry : ini.SectionValues(section))
            written.insert(entry.Name, entry.Value);
    for (const TQDXMsgText& text : BuiltInMsgTexts())
        EXPECT_EQ(written.value(QString::fromUtf16(text.Key)), QString::fromUtf16(text.Text))
            << S(QString::fromUtf16(text.Key));

    // Letter case is ignored: "proDimensions" comes before "proDimStyles" although "S" sorts
    // before "e" by code; "proLabel=" comes before "proLabelDisposition".
    const auto pro = ini.SectionValues("Properties");
    const auto indexOf = [&](const char* aKey) {
        for (qsizetype i = 0; i < pro.size(); ++i)
            if (pro[i].Name == aKey) return i;
        return qsizetype(-1);
    };
    EXPECT_LT(indexOf("proDimensions"), indexOf("proDimStyles"));
    EXPECT_LT(indexOf("proLabel"), indexOf("proLabelDisposition"));
    EXPECT_GE(indexOf("proLabel"), 0);
}

TEST_F(MsgCatalogue, LanguageFileOverridesAddsAndFollowsSectionOrder) {
    const QString file = Path("es.ini");
    // With a byte-order mark. "proRows" stands in "List" before "Properties" in the file, but the
    // "List" section is applied later, so its text wins; a "pro" key in "Error" still sets it.
    WriteFile(file, "\xEF\xBB\xBF"
                    "[language]\nname=espa\xC3\xB1ol\n"
                    "[List]\nproRows=Filas (lista)\nlisNone=Ninguno\n"
                    "[Properties]\nproLeft=Izquierda\nproRows=Filas\nproNuevo=Nuevo\n"
                    "[Error]\nproTop=Arriba\n"
                    "[Commands]\ncmdOpen=Abrir\n"
                    "[Other]\nproStyle=Estilo\n"
                    "[language]\nproColumns=Columnas\n");
    TQDXMsg::LoadResources(file);

    EXPECT_EQ(S(TQDXMsg::GetPropValue("Left")), "Izquierda");
    EXPECT_EQ(S(TQDXMsg::GetPropValue("Rows")), "Filas (lista)");
    EXPECT_EQ(S(TQDXMsg::GetPropValue("Nuevo")), "Nuevo");
    EXPECT_EQ(S(TQDXMsg::GetPropValue("Top")), "Arriba");
    EXPECT_EQ(S(TQDXMsg::GetListValue("None")), "Ninguno");
    EXPECT_EQ(S(TQDXMsg::GetCommandValue("Open")), "Abrir");
    // Sections outside the eight groups are not read.
    EXPECT_EQ(S(TQDXMsg::GetPropValue("Style")), "Style");
    EXPECT_EQ(S(TQDXMsg::GetPropValue("Columns")), "Columns");
    // Untouched keys keep their built-in texts.
    EXPECT_EQ(S(TQDXMsg::GetErrorValue("EmptyText")), "The text cannot be empty");
}

TEST_F(MsgCatalogue, ReloadWithoutTheFileBringsBackBuiltInTexts) {
    const QString file = Path("es.ini");
    WriteFile(file, "[Properties]\nproLeft=Izquierda\n[Commands]\ncmdOpen=Abrir\n");
    TQDXMsg::LoadResources(file);
    ASSERT_EQ(S(TQDXMsg::GetPropValue("Left")), "Izquierda");

    for (const QString& name : {Path("missing.ini"), QString(), fDir.path()}) {
        TQDXMsg::LoadResources(file);
        TQDXMsg::LoadResources(name);
        EXPECT_EQ(S(TQDXMsg::GetPropValue("Left")), "Left") << S(name);
        EXPECT_EQ(S(TQDXMsg::GetCommandValue("Open")), "not found") << S(name);
    }
}

TEST_F(MsgCatalogue, UnreadableFileRaisesAndLeavesBuiltInTexts) {
    const QString good = Path("es.ini");
    WriteFile(good, "[Properties]\nproLeft=Izquierda\n");
    const QString bad = Path("bad.ini");
    WriteFile(bad, "[Properties]\nproTop=\xFF\xFE broken\n");

    TQDXMsg::LoadResources(good);
    EXPECT_THROW(TQDXMsg::LoadResources(bad), EReadError);
    EXPECT_EQ(S(TQDXMsg::GetPropValue("Left")), "Left");
    EXPECT_EQ(S(TQDXMsg::GetPropValue("Top")), "Top");
}

TEST_F(MsgCatalogue, TextsWithEqualsAndBarSurviveWriteAndRead) {
    const QString source = Path("source.ini");
    WriteFile(source, "[Dialogs]\ndiaFilterJson=Archivo JSON|*.json\ndiaEq=a=b|c=\n"
                      "[Commands]\ncmdOpen=Abrir\n"
                      "[Properties]\nxyzHidden=never written\n");
    TQDXMsg::LoadResources(source);

    const QString saved = Path("saved.ini");
    TQDXMsg::SaveToIniFile(saved);
    // A "cmd" key brings in "Commands" right after "Actions"; a key outside the groups is dropped.
    const TIniFile ini = TIniFile::Load(saved);
    EXPECT_EQ(ini.Sections().mid(0, 3), (QStringList{"language", "Actions", "Commands"}));
    for (const QString& section : ini.Sections())
        for (const auto& entry : ini.SectionValues(section))
            EXPECT_FALSE(entry.Name.startsWith("xyz"));

    TQDXMsg::LoadResources(QString());
    TQDXMsg::LoadResources(saved);
    EXPECT_EQ(S(TQDXMsg::GetDialogsValue("FilterJson")), "Archivo JSON|*.json");
    EXPECT_EQ(S(TQDXMsg::GetDialogsValue("Eq")), "a=b|c=");
    EXPECT_EQ(S(TQDXMsg::GetCommandValue("Open")), "Abrir");

    // Reading back and writing again gives the same file.
    const QString again = Path("again.ini");
    TQDXMsg::SaveToIniFile(again);
    QFile a(saved), b(again);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST_F(MsgCatalogue, SaveToUnwritablePlaceRaises) {
    EXPECT_THROW(TQDXMsg::SaveToIniFile(Path("no/such/folder/en.ini")), EWriteError);
}

// Print and export threads read texts while the user-interface thread reloads the language.
// Every text a reader sees must be a whole one of the two catalogues.
TEST_F(MsgCatalogue, LookupsDuringReloadsSeeWholeCatalogues) {
    const QString file = Path("es.ini");
    WriteFile(file,
              "[Properties]\nproLeft=Izquierda\n[Actions]\nactDrawLine=Dibujar l\xC3\xADnea\n");

    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::atomic<long> reads{0};
    std::thread reader([&] {
        do {
            const QString left = TQDXMsg::GetPropValue("Left");
            const QString line = TQDXMsg::GetActionsValue("DrawLine");
            if (left != "Left" && left != "Izquierda") ++bad;
            if (line != "Draw Line" && line != QString::fromUtf8("Dibujar l\xC3\xADnea")) ++bad;
            ++reads;
        } while (!done.load(std::memory_order_acquire));
    });
    // Start reloading only once the reader runs, so that the two really overlap.
    while (reads.load() == 0)
        std::this_thread::yield();
    for (int i = 0; i < 1000; ++i)
        TQDXMsg::LoadResources(i % 2 == 0 ? file : QString());
    done.store(true, std::memory_order_release);
    reader.join();

    EXPECT_EQ(bad.load(), 0);
    EXPECT_GT(reads.load(), 0);
}

} // namespace
