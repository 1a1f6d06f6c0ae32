// The map background dialog, driven through its controls; the place searches go to a server on
// 127.0.0.1 that the test runs.

#include "http_stub.h"
#include "modal_watch.h"
#include "runtime/model/mapping.h"
#include "support/visual/gui.h"
#include "visual/component/label_vcl.h"
#include "visual/dialogs/geocoding.h"
#include "visual/dialogs/sel_map.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

// Holds what one call of the compose hook received. SetUp fills it by aggregate initialisation, so
// the field order has to match the braces there. The coordinates stay strings, which lets a test
// see the text exactly as the dialog passed it.
struct TComposeCall {
    QString fLat, fLon;
    int fZoom = -1, fWidth = -1, fHeight = -1;
};

class SelMap : public ::testing::Test {
protected:
    // Both geocoding services point at the same stub, so a test tells them apart by the request
    // path: /search for the open one, /maps/api/geocode/json for the keyed one.
    void SetUp() override {
        test::UseGui();
        fLabel.Mapping()->Endpoints().OpenGeocoding = fServer.Base();
        fLabel.Mapping()->Endpoints().KeyedGeocoding = fServer.Base();
        // The hook is a static member shared by every TfSelMap, and this lambda captures the
        // fixture. It only records the call and never signals an end, so a test that needs a
        // finished composition calls OnComposeImage itself.
        TfSelMap::ComposeImage = [this](TQDXLabelVCL&, const QString& aLat, const QString& aLon,
                                        int aZoom, int aWidth, int aHeight) {
            fCalls.append({aLat, aLon, aZoom, aWidth, aHeight});
        };
    }
    // Without the reset the static hook would keep a pointer to a destroyed fixture.
    void TearDown() override { TfSelMap::ComposeImage = nullptr; }

    // A failed ASSERT_TRUE leaves only this helper, so the calling test goes on after it. Passing
    // 0 for both sizes makes the dialog take them from the selected item, as the composition test
    // does.
    void Open(TfSelMap& aDialog, int aWidth = 100, int aHeight = 80) {
        aDialog.Ini(&fLabel, false, aWidth, aHeight);
        aDialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&aDialog));
    }
    // Searches aPlace and answers the message boxes; their texts are returned.
    QStringList Search(TfSelMap& aDialog, const QString& aPlace) {
        // The watch has to exist before the click: a message box blocks inside mouseClick until
        // something closes it. The texts are read right after the click, so a search has to be
        // over when its click returns.
        aDialog.edLocation()->setText(aPlace);
        auto watch = test::TModalWatch::CloseMessageBoxes();
        QTest::mouseClick(aDialog.butSearch(), Qt::LeftButton);
        return watch->Texts;
    }

    // Widgets need the application before the members are made.
    bool fGui = (test::UseGui(), true);
    TQDXLabelVCL fLabel;
    test::THttpStub fServer;
    QList<TComposeCall> fCalls;
};

// The place has a blank, a comma and an accented letter, so each kind of character that needs
// escaping is covered by one search.
TEST_F(SelMap, OpenSearchSendsTheEncodedPlaceAndShowsSixDecimals) {
    TfSelMap dialog;
    Open(dialog);
    fServer.Reply(200, R"([{"lat":"40.4168","lon":"-3.7038"}])");
    const QString place = QStringLiteral("Plaza Mayor, Álava");
    EXPECT_TRUE(Search(dialog, place).isEmpty());
    ASSERT_EQ(fServer.Requests.size(), 1);
    const test::THttpRequest& request = fServer.Requests.front();
    EXPECT_EQ(request.fMethod, "GET");
    const QByteArray target = request.fTarget;
    ASSERT_TRUE(target.startsWith("/search?")) << target.constData();
    const QByteArray rawQuery = target.mid(target.indexOf('?') + 1);
    // Blanks, commas and accents travel escaped.
    EXPECT_FALSE(rawQuery.contains(' ') || rawQuery.contains(',')) << rawQuery.constData();
    EXPECT_TRUE(rawQuery.contains("%2C")) << rawQuery.constData();
    // Latin-1 loses nothing here as long as the query is fully percent-encoded, thus plain ASCII.
    // Raw UTF-8 bytes for the accent would be misread and the comparison with the place would
    // fail.
    const QUrlQuery query(QString::fromLatin1(rawQuery));
    EXPECT_EQ(query.queryItemValue("q", QUrl::FullyDecoded), place);
    EXPECT_EQ(query.queryItemValue("format"), "json");
    EXPECT_EQ(query.queryItemValue("limit"), "1");
    EXPECT_FALSE(request.fHeaders.value("user-agent").isEmpty());
    // The reply's "40.4168" comes back with a decimal comma and padded to six decimals. A position
    // taken from the document at opening has five instead, as in "0,00000".
    EXPECT_EQ(dialog.edLatitude()->text(), "40,416800");
    EXPECT_EQ(dialog.edLongitude()->text(), "-3,703800");
}

TEST_F(SelMap, RepliesWithoutAPlausiblePositionFindNothing) {
    struct TReplyCase {
        int fStatus;
        QByteArray fBody;
    };
    // In order: a failed status with a good body, cut-off JSON, an empty list, a latitude above
    // 90, a longitude below -180, a value that is no finite number, an array in place of a number,
    // and an object where a list is expected.
    const TReplyCase cases[] = {
        {500, R"([{"lat":"1","lon":"2"}])"},
        {200, R"([{"lat":"1",)"},
        {200, "[]"},
        {200, R"([{"lat":"91","lon":"2"}])"},
        {200, R"([{"lat":"10","lon":"-180.5"}])"},
        {200, R"([{"lat":"nan","lon":"2"}])"},
        {200, R"([{"lat":[1],"lon":"2"}])"},
        {200, R"({"lat":"1","lon":"2"})"},
    };
    TfSelMap dialog;
    Open(dialog);
    for (const TReplyCase& c : cases) {
        fServer.Reply(c.fStatus, c.fBody);
        // These replies give one box only; the extra "Geocoding error" box belongs to replies the
        // reader refuses for depth, to oversized ones and to failed requests.
        EXPECT_EQ(Search(dialog, "Somewhere"), QStringList{"Location not found"})
            << c.fBody.constData();
        EXPECT_EQ(dialog.edLatitude()->text(), "0,00000");
        // One dialog serves all cases, so a button left disabled would swallow the next search.
        EXPECT_TRUE(dialog.butSearch()->isEnabled());
    }
}

TEST_F(SelMap, AReplyTheJsonReaderRefusesIsAnErrorOfBothServices) {
    // One level deeper than the reader takes.
    const QByteArray deep = QByteArray(257, '[') + QByteArray(257, ']');
    // The surrounding object adds a level, which makes 258 here against 257 for the open service;
    // both are past the limit of 256.
    const QByteArray keyed = R"({"results":)" + deep + "}";
    // The keyed service sends no request without a key, so the second round of the loop needs one.
    fLabel.Mapping()->SetMapApi("host-key");
    TfSelMap dialog;
    Open(dialog);
    for (const bool google : {false, true}) {
        dialog.rbGoogle()->setChecked(google);
        fServer.Reply(200, google ? keyed : deep);
        EXPECT_EQ(Search(dialog, "Deep"),
                  (QStringList{"Geocoding error: The JSON text nests deeper than 256 levels",
                               "Location not found"}))
            << google;
        EXPECT_TRUE(dialog.butSearch()->isEnabled());
    }
    EXPECT_EQ(fServer.Requests.size(), 2);
}

TEST_F(SelMap, AnEmptyPlaceSearchesNothing) {
    TfSelMap dialog;
    Open(dialog);
    // Neither a box nor a request: an empty place is ignored, not reported as not found.
    EXPECT_TRUE(Search(dialog, "").isEmpty());
    EXPECT_TRUE(fServer.Requests.isEmpty());
}

TEST_F(SelMap, KeyedSearchSendsAddressAndKeyOnlyWithAKey) {
    TfSelMap dialog;
    Open(dialog);
    dialog.rbGoogle()->setChecked(true);
    fServer.Reply(200, R"({"results":[{"geometry":{"location":{"lat":1.5,"lng":-2.25}}}]})");
    // The missing key ends the search before any request. The reply prepared above is therefore
    // still unused and answers the next search.
    EXPECT_EQ(Search(dialog, "Gran Vía 1"), QStringList{"Location not found"});
    EXPECT_TRUE(fServer.Requests.isEmpty());

    fLabel.Mapping()->SetMapApi("host-key");
    EXPECT_TRUE(Search(dialog, "Gran Vía 1").isEmpty());
    ASSERT_EQ(fServer.Requests.size(), 1);
    const QByteArray target = fServer.Requests.front().fTarget;
    ASSERT_TRUE(target.startsWith("/maps/api/geocode/json?")) << target.constData();
    const QUrlQuery query(QString::fromLatin1(target.mid(target.indexOf('?') + 1)));
    EXPECT_EQ(query.queryItemValue("address", QUrl::FullyDecoded), QStringLiteral("Gran Vía 1"));
    EXPECT_EQ(query.queryItemValue("key"), "host-key");
    // The keyed service sends its coordinates as JSON numbers, the open one as strings; both end
    // in the same six-decimal text.
    EXPECT_EQ(dialog.edLatitude()->text(), "1,500000");
    EXPECT_EQ(dialog.edLongitude()->text(), "-2,250000");

    fServer.Reply(200, R"({"results":[]})");
    EXPECT_EQ(Search(dialog, "Nowhere"), QStringList{"Location not found"});
}

TEST_F(SelMap, AFailedRequestShowsItsErrorButNeitherAddressNorKey) {
    // Listening and closing again yields a port that was free a moment ago and has no listener, so
    // the connection is refused at once instead of timing out.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    fLabel.Mapping()->Endpoints().KeyedGeocoding = base;
    const QString key = fLabel.Mapping()->Endpoints().DefaultMapApi;
    fLabel.Mapping()->SetMapApi(key);
    TfSelMap dialog;
    Open(dialog);
    dialog.rbGoogle()->setChecked(true);
    const QStringList texts = Search(dialog, "Madrid");
    ASSERT_EQ(texts.size(), 2);
    // The box names the QNetworkReply error value. The request URL holds both the address and the
    // key, so text that quoted it would fail the loop below.
    EXPECT_EQ(texts[0], "Geocoding error: ConnectionRefusedError");
    EXPECT_EQ(texts[1], "Location not found");
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains(key));
        EXPECT_FALSE(text.contains("127.0.0.1"));
    }
}

TEST_F(SelMap, AnOversizedReplyIsCutOff) {
    TfSelMap dialog;
    Open(dialog);
    QByteArray body = R"([{"lat":"1","lon":"2","pad":")";
    // The padding alone is as long as the limit, so the JSON around it pushes the reply over. The
    // body is well formed and its position is valid, which leaves the size as the only reason to
    // refuse it.
    body.append(QByteArray(kGeocodingMaxReply, 'x')).append(R"("}])");
    fServer.Reply(200, body);
    const QStringList texts = Search(dialog, "Big");
    EXPECT_EQ(texts, (QStringList{"Geocoding error: reply larger than 1048576 bytes",
                                  "Location not found"}));
}

TEST_F(SelMap, NoFileOfTheDialogHoldsTheKey) {
    const QByteArray key = TQDXMapEndpoints().DefaultMapApi.toLatin1();
    const QDir folder(QStringLiteral(QDX_DIALOGS_DIR));
    const QStringList files = folder.entryList({"sel_map*", "geocoding*"}, QDir::Files);
    // Guards against a wrong folder or pattern: with no files the loop would pass without checking
    // anything.
    ASSERT_GE(files.size(), 5);
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(key)) << name.toStdString();
    }
}

TEST_F(SelMap, OpensWithTheDocumentsMapState) {
    TQDXMapping& mapping = *fLabel.Mapping();
    // ESRI is named first, yet the box lists CartoDB first, so the order of the entries does not
    // follow the order given here.
    mapping.SetMapProviders({TQDXMapProvider::mpESRI, TQDXMapProvider::mpCartoDB});
    mapping.SetProvider(TQDXMapProvider::mpESRI);
    mapping.SetLatitude(40.25);
    mapping.SetLongitude(-3.5);
    mapping.SetShowCenter(false);
    TfSelMap dialog;
    Open(dialog);
    ASSERT_EQ(dialog.cbMapProvider()->count(), 2);
    EXPECT_EQ(dialog.cbMapProvider()->itemText(0), "CartoDB");
    EXPECT_EQ(dialog.cbMapProvider()->itemText(1), "ESRI");
    EXPECT_EQ(dialog.cbMapProvider()->currentIndex(), 1);
    EXPECT_EQ(dialog.edLatitude()->text(), "40,25000");
    EXPECT_EQ(dialog.edLongitude()->text(), "-3,50000");
    EXPECT_FALSE(dialog.ckShowCenter()->isChecked());
    EXPECT_FALSE(dialog.ckAsignScale()->isVisible());
    // Levels run from 0 to 20, so an entry's index is its zoom level and index 15 means "Level
    // 15".
    ASSERT_EQ(dialog.cbZoom()->count(), 21);
    EXPECT_EQ(dialog.cbZoom()->itemText(0), "Level 0");
    EXPECT_EQ(dialog.cbZoom()->itemText(20), "Level 20");
    EXPECT_EQ(dialog.cbZoom()->currentIndex(), 15);
    EXPECT_FALSE(dialog.butOK()->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), "Select Map");
    EXPECT_EQ(dialog.butGetMap()->text(), "Request Map");

    // A provider the document does not offer selects nothing.
    mapping.SetProvider(TQDXMapProvider::mpOpenTopo);
    TfSelMap other;
    other.Ini(&fLabel, true, 1, 1);
    EXPECT_EQ(other.cbMapProvider()->currentIndex(), -1);
    // This dialog is never shown, so isVisible() would be false whatever Ini did; isHidden() tells
    // whether the box itself was hidden.
    EXPECT_FALSE(other.ckAsignScale()->isHidden());
}

TEST_F(SelMap, RequestMapComposesAndOKWaitsForTheEnd) {
    TQDXBaseItem* item = fLabel.AddBaseRectangle(1000, 1000, 50000, 30000);
    fLabel.SetSelection(item, TQDXItemState::isSelected);
    fLabel.Mapping()->SetMapProviders({TQDXMapProvider::mpOpenStreetMap, TQDXMapProvider::mpESRI});
    TfSelMap dialog;
    Open(dialog, 0, 0);
    // With no size given, the selected rectangle supplies it: 189 to 113 keeps the proportion of
    // 50000 to 30000, up to rounding.
    EXPECT_EQ(dialog.ImgWidth(), 189);
    EXPECT_EQ(dialog.ImgHeight(), 113);
    dialog.cbMapProvider()->setCurrentIndex(1);
    dialog.cbZoom()->setCurrentIndex(12);
    dialog.edLatitude()->setText("40,5");
    dialog.ckShowCenter()->setChecked(false);

    QTest::mouseClick(dialog.butGetMap(), Qt::LeftButton);
    ASSERT_EQ(fCalls.size(), 1);
    // The fields are handed over as they stand: "40,5" is not reformatted, and the untouched
    // longitude keeps its opening text.
    EXPECT_EQ(fCalls[0].fLat, "40,5");
    EXPECT_EQ(fCalls[0].fLon, "0,00000");
    EXPECT_EQ(fCalls[0].fZoom, 12);
    EXPECT_EQ(fCalls[0].fWidth, 189);
    EXPECT_EQ(fCalls[0].fHeight, 113);
    EXPECT_EQ(fLabel.Mapping()->Provider(), TQDXMapProvider::mpESRI);
    EXPECT_FALSE(fLabel.Mapping()->ShowCenter());
    // No key was set in this test, so requesting a map stored the default one; a key set by the
    // host is kept, as a later test shows.
    EXPECT_EQ(fLabel.Mapping()->MapApi(), fLabel.Mapping()->Endpoints().DefaultMapApi);
    EXPECT_FALSE(dialog.butOK()->isEnabled());

    // Plays the end of the composition through the handler the dialog installed. OK opens only
    // then, and the next request closes it again until its own end.
    fLabel.OnComposeImage(&fLabel);
    EXPECT_TRUE(dialog.butOK()->isEnabled());
    QTest::mouseClick(dialog.butGetMap(), Qt::LeftButton);
    EXPECT_FALSE(dialog.butOK()->isEnabled());
    fLabel.OnComposeImage(&fLabel);
    QTest::mouseClick(dialog.butOK(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(SelMap, DegreesTakeOnlyNumbersWithinTheirRange) {
    fLabel.Mapping()->SetMapProviders({});
    TfSelMap dialog;
    Open(dialog);
    EXPECT_EQ(dialog.cbMapProvider()->count(), 0);
    EXPECT_TRUE(dialog.cbMapProvider()->placeholderText().startsWith("No map provider"));
    QLineEdit* latitude = dialog.edLatitude();
    latitude->selectAll();
    // The letters are dropped, and so is the minus, which may not follow digits: 4, 0, comma and 5
    // remain.
    QTest::keyClicks(latitude, "4a0x,5-");
    EXPECT_EQ(latitude->text(), "40,5");
    const auto watch = test::TModalWatch::CloseMessageBoxes();
    // "95" and "-" can be typed and are refused only on request. The valid "1" then repairs the
    // latitude, so that the last request fails on the longitude alone.
    const std::pair<QLineEdit*, const char*> typings[] = {
        {latitude, "95"}, {latitude, "-"}, {latitude, "1"}, {dialog.edLongitude(), "-181"}};
    for (const auto& [edit, typed] : typings) {
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        // Skips the request after "1", which would compose a map and break the check for no calls.
        // Three clicks remain, one box each.
        if (edit != latitude || latitude->text() != "1")
            QTest::mouseClick(dialog.butGetMap(), Qt::LeftButton);
    }
    EXPECT_TRUE(fCalls.empty());
    ASSERT_EQ(watch->Texts.size(), 3);
    EXPECT_EQ(watch->Texts.at(0), u"\u201CLatitude\u201D: \u201C95\u201D is not a number of "
                                  u"degrees. Type a number from -90 to 90.");
    EXPECT_TRUE(watch->Texts.at(2).startsWith(u"\u201CLongitude\u201D: \u201C-181\u201D"));
}

TEST_F(SelMap, AHostKeySurvivesRequestMap) {
    fLabel.Mapping()->SetMapApi("host-key");
    TfSelMap dialog;
    Open(dialog);
    QTest::mouseClick(dialog.butGetMap(), Qt::LeftButton);
    EXPECT_EQ(fLabel.Mapping()->MapApi(), "host-key");
}

TEST_F(SelMap, AFailedCompositionKeepsOKDisabled) {
    // Replaces the recorder of SetUp; TearDown clears it as well. The exception has to be caught
    // inside the click handler, since Qt does not support exceptions passing through its event
    // loop.
    TfSelMap::ComposeImage = [](TQDXLabelVCL&, const QString&, const QString&, int, int, int) {
        throw std::runtime_error("error reading geographic coordinates");
    };
    TfSelMap dialog;
    Open(dialog);
    auto watch = test::TModalWatch::CloseMessageBoxes();
    QTest::mouseClick(dialog.butGetMap(), Qt::LeftButton);
    EXPECT_EQ(watch->Texts, QStringList{"error reading geographic coordinates"});
    EXPECT_FALSE(dialog.butOK()->isEnabled());
}

TEST_F(SelMap, TheFormerComposeHandlerIsBackAfterClosing) {
    int former = 0;
    // Set before the dialog opens, so there is a handler for it to put aside. While the dialog
    // lives its own handler runs alone, and the counter stays at 0.
    fLabel.OnComposeImage = [&former](TQDXBaseLabel*) { ++former; };
    {
        TfSelMap dialog;
        Open(dialog);
        fLabel.OnComposeImage(&fLabel);
        EXPECT_TRUE(dialog.butOK()->isEnabled());
        EXPECT_EQ(former, 0);
    }
    // Checked first, so a handler that was not put back fails here and not in the call below.
    ASSERT_TRUE(fLabel.OnComposeImage);
    fLabel.OnComposeImage(&fLabel);
    EXPECT_EQ(former, 1);
}

} // namespace
} // namespace qdx::vcl
