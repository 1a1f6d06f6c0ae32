// Map pictures composed from tiles of a server on 127.0.0.1 that the test runs.

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/model/mapping.h"
#include "support/visual/gui.h"
#include "tile_server.h"
#include "visual/component/factory.h"
#include "visual/component/label_vcl.h"
#include "visual/renderers/rectangle.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace qdx::vcl {
namespace {

using test::TTileAnswer;

// The replies the test server can give to a tile request. Only Png and Jpeg are to be drawn; each
// of the other four has to count as a failed tile and leave its place white.
enum class TTileKind { Png, Jpeg, Missing, Xml, Html, Garbage };

// Gives each tile index a colour of its own. The channels stay within 20 to 219, 30 to 229 and 10
// to 209, so no tile is white and a drawn tile cannot pass for a failed one. Index 6, for example,
// gives 20 + 222 % 200 = 42, 30 + 546 % 200 = 176 and 10 + 318 % 200 = 128.
QRgb TileColour(int aIndex) {
    return qRgb(20 + aIndex * 37 % 200, 30 + aIndex * 91 % 200, 10 + aIndex * 53 % 200);
}

// The failing kinds are each wrong in their own way. Missing carries a good picture under status
// 404, Html a good picture under a text type, and Garbage the right status and type over bytes
// that do not decode. Drawing any of them would show that one of these checks was left out.
TTileAnswer AnswerOfKind(TTileKind aKind, QRgb aColour) {
    switch (aKind) {
    case TTileKind::Png:
        return {200, "image/png", test::TileBytes(aColour, "PNG")};
    case TTileKind::Jpeg:
        // The mixed case is deliberate: media types are compared without regard to case, so this
        // tile has to be accepted.
        return {200, "Image/JPEG", test::TileBytes(aColour, "JPEG")};
    case TTileKind::Missing:
        return {404, "image/png", test::TileBytes(aColour, "PNG")};
    case TTileKind::Xml:
        return {200, "application/vnd.ogc.se_xml", "<ServiceException/>"};
    case TTileKind::Html:
        return {200, "text/html", test::TileBytes(aColour, "PNG")};
    case TTileKind::Garbage:
        return {200, "image/png", "not a picture"};
    }
    return {};
}

// Compares channel by channel, because JPEG is lossy and gives back a slightly different colour
// than was encoded. A tolerance of 0 demands an exact match of the three channels.
bool Near(QRgb a, QRgb b, int aTolerance) {
    return std::abs(qRed(a) - qRed(b)) <= aTolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= aTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= aTolerance;
}

class MapCompose : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseGui();
        ASSERT_TRUE(fDir.isValid());
        fLabel.SetImageFolder(fDir.path());
        // The centre cross would paint over pixels that the tests sample; the test of the cross
        // turns it on again.
        fLabel.Mapping()->SetShowCenter(false);
        // Counts the event, so that tests can tell a composition that raised it once from one that
        // did not raise it at all.
        fLabel.OnComposeImage = [this](TQDXBaseLabel* aSender) {
            EXPECT_EQ(aSender, &fLabel);
            ++fEvents;
        };
    }

    void UseServer(test::TTileServer& aServer) {
        fLabel.Mapping()->Endpoints().OpenStreetMap = aServer.Base();
    }

    // Composes and waits for the end; the arguments of ComposeFinished.
    QList<QVariant> Compose(test::TTileServer& aServer, const QString& aLat, const QString& aLon,
                            int aWidth, int aHeight) {
        // The spy is connected before the call so that no signal can be missed, however early it
        // comes.
        QSignalSpy finished(&fLabel, &TQDXLabelVCL::ComposeFinished);
        fLabel.ComposeImage(aLat, aLon, 15, aWidth, aHeight);
        // The number of requests is known only once ComposeImage has laid out the tiles. Setting
        // it here is early enough, as the label handles no reply until wait() runs the event loop.
        aServer.Expected = UrlCount();
        EXPECT_TRUE(finished.wait(30000));
        EXPECT_FALSE(fLabel.Mapping()->Loading());
        // The arguments are the success flag, the number of failed tiles and an error text.
        // value(0) gives an empty list if the signal did not come, so a timeout shows up as failed
        // expectations and not as a crash.
        return finished.value(0);
    }

    // Counts only the tiles with a URL, since a tile without one leads to no request. The
    // comparison adds 0 or 1 for each tile.
    int UrlCount() const {
        int n = 0;
        for (int i = 0; i < fLabel.Mapping()->GetNumTiles(); ++i)
            n += !fLabel.Mapping()->GetTile(i).URL.isEmpty();
        return n;
    }

    // Declared before the label, so it is destroyed after it and the folder outlives the label
    // that writes there.
    QTemporaryDir fDir;
    TQDXLabelVCL fLabel;
    int fEvents = 0;
};

TEST_F(MapCompose, TilesLandAtTheirPlacesInAnyReplyOrderAndFailedOnesStayWhite) {
    test::TTileServer server;
    UseServer(server);
    constexpr TTileKind kKinds[] = {TTileKind::Png,  TTileKind::Jpeg,   TTileKind::Missing,
                                    TTileKind::Png,  TTileKind::Xml,    TTileKind::Jpeg,
                                    TTileKind::Html, TTileKind::Garbage};
    // Filled only after ComposeImage has started, because the URLs do not exist earlier. The
    // answer function holds it by reference and so sees the finished map when the requests arrive.
    QMap<QByteArray, int> indexOfTarget;
    server.Answer = [&](const QByteArray& aTarget) {
        const int i = indexOfTarget.value(aTarget, -1);
        if (i < 0) return TTileAnswer{404, "text/plain", {}};
        // The kinds repeat every eight tiles, so tile 8 is a PNG again, while the colour goes on
        // following the full index.
        return AnswerOfKind(kKinds[i % std::size(kKinds)], TileColour(i));
    };
    QSignalSpy finished(&fLabel, &TQDXLabelVCL::ComposeFinished);
    fLabel.ComposeImage(QStringLiteral("40,4168"), QStringLiteral("-3,7038"), 15, 600, 400);
    const TQDXMapping& mapping = *fLabel.Mapping();
    ASSERT_TRUE(mapping.Loading());
    int failing = 0;
    for (int i = 0; i < mapping.GetNumTiles(); ++i) {
        const QUrl url(mapping.GetTile(i).URL);
        ASSERT_TRUE(url.isValid());
        // The key is the encoded path, the form in which the path appears in the request line that
        // the server looks up.
        indexOfTarget.insert(url.path(QUrl::FullyEncoded).toLatin1(), i);
        const TTileKind kind = kKinds[i % std::size(kKinds)];
        // Counts the tiles that must fail. With twelve tiles, for example, these would be 2, 4, 6,
        // 7 and 10, so five.
        failing += kind != TTileKind::Png && kind != TTileKind::Jpeg;
    }
    server.Expected = mapping.GetNumTiles();
    ASSERT_TRUE(finished.wait(30000));
    ASSERT_EQ(finished.size(), 1);
    // Failed tiles do not make the composition fail: the flag stays true, the second argument
    // counts them and the error text stays empty.
    EXPECT_EQ(finished[0][0].toBool(), true);
    EXPECT_EQ(finished[0][1].toInt(), failing);
    EXPECT_EQ(finished[0][2].toString(), QString());
    EXPECT_EQ(fEvents, 1);
    EXPECT_FALSE(mapping.Loading());
    EXPECT_EQ(server.Targets.size(), mapping.GetNumTiles());
    // The replies must have gone out in another order than the requests came in, or the test would
    // not show that the order does not matter.
    EXPECT_NE(server.Answered, server.Targets);

    // The name holds latitude and longitude in millionths of a degree and then the zoom, so
    // 40,4168 becomes 40416800.
    const QString file = fDir.filePath(QStringLiteral("40416800_-3703800_15.png"));
    EXPECT_EQ(mapping.FileName(), file);
    const QImage picture(file);
    ASSERT_EQ(picture.size(), QSize(600, 400));
    int sampled = 0;
    for (int i = 0; i < mapping.GetNumTiles(); ++i) {
        const TQDXTileInfo tile = mapping.GetTile(i);
        // Only the part of the tile inside the picture can be sampled, drawn in by two pixels to
        // keep clear of the seams. A tile at X = -100 shows columns 0 to 155 and is sampled within
        // 2 to 153.
        const QRect seen =
            QRect(tile.X, tile.Y, 256, 256).intersected(picture.rect()).adjusted(2, 2, -2, -2);
        // Skips tiles that lie outside the picture or show only a sliver.
        if (seen.width() < 4 || seen.height() < 4) continue;
        ++sampled;
        const TTileKind kind = kKinds[i % std::size(kKinds)];
        const QRgb expected =
            kind == TTileKind::Png || kind == TTileKind::Jpeg ? TileColour(i) : qRgb(255, 255, 255);
        for (const QPoint p : {seen.topLeft(), seen.center(), seen.bottomRight()})
            EXPECT_TRUE(Near(picture.pixel(p), expected, kind == TTileKind::Jpeg ? 6 : 0))
                << "tile " << i << " at " << p.x() << "," << p.y();
    }
    // Guards against a loop that skipped nearly every tile and so checked almost nothing.
    EXPECT_GE(sampled, 9);
}

TEST_F(MapCompose, TheCentreCrossIsRedAndTwentyPixelsLong) {
    test::TTileServer server;
    UseServer(server);
    fLabel.Mapping()->SetShowCenter(true);
    // The server has no answer function here and every tile is expected to fail, which leaves a
    // white ground for the cross. The odd size gives an exact centre pixel at 20, 15.
    const QList<QVariant> end =
        Compose(server, QStringLiteral("40,4168"), QStringLiteral("-3,7038"), 41, 31);
    EXPECT_EQ(end.value(0).toBool(), true);
    EXPECT_EQ(end.value(1).toInt(), UrlCount());
    const QImage picture(fLabel.Mapping()->FileName());
    ASSERT_EQ(picture.size(), QSize(41, 31));
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    // Ten pixels to each side of the centre, so the arms run from 10 to 30 across and from 5 to 25
    // down.
    for (int d = -10; d <= 10; ++d) {
        EXPECT_EQ(picture.pixel(20 + d, 15), red) << d;
        EXPECT_EQ(picture.pixel(20, 15 + d), red) << d;
    }
    // The first four points lie one pixel beyond the ends of the arms and prove their length. The
    // last two touch the centre diagonally and prove that the lines are one pixel thick.
    for (const QPoint p : {QPoint(9, 15), QPoint(31, 15), QPoint(20, 4), QPoint(20, 26),
                           QPoint(21, 16), QPoint(19, 14)})
        EXPECT_EQ(picture.pixel(p), white) << p.x() << "," << p.y();
}

TEST_F(MapCompose, ACallWhileLoadingStartsNothing) {
    test::TTileServer server;
    UseServer(server);
    QSignalSpy finished(&fLabel, &TQDXLabelVCL::ComposeFinished);
    fLabel.ComposeImage(QStringLiteral("40,4168"), QStringLiteral("-3,7038"), 15, 10, 10);
    const int tiles = UrlCount();
    server.Expected = tiles;
    // Position and zoom differ from the first call, so a zoom still at 15 shows that the second
    // call changed nothing.
    fLabel.ComposeImage(QStringLiteral("1,5"), QStringLiteral("2,5"), 12, 10, 10);
    EXPECT_EQ(fLabel.Mapping()->Zoom(), 15);
    ASSERT_TRUE(finished.wait(30000));
    // Gives a second finished signal, if one were queued, the chance to arrive before they are
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(server.Targets.size(), tiles);
    EXPECT_EQ(fEvents, 1);
    EXPECT_TRUE(QFile::exists(fDir.filePath(QStringLiteral("40416800_-3703800_15.png"))));
}

// Called from a slot, the call raises nothing: the refusal comes through the finished event.
TEST_F(MapCompose, AZoomOrAPositionOutOfRangeIsReportedAndStartsNothing) {
    struct TCase {
        const char* fLatitude;
        int fZoom;
        const char* fError; // the start of the reported text
    };
    // 21 is the first zoom above the range, 95,5 is a readable number but no latitude, and "north"
    // cannot be read at all. A null error means that the expected text is looked up in the message
    // table.
    const TCase cases[] = {{"40,4168", 21, "Zoom must be between 0 and 20"},
                           {"95,5", 15, nullptr},
                           {"north", 15, "error reading geographic coordinates"}};
    for (const TCase& c : cases) {
        QSignalSpy finished(&fLabel, &TQDXLabelVCL::ComposeFinished);
        EXPECT_NO_THROW(fLabel.ComposeImage(QString::fromLatin1(c.fLatitude),
                                            QStringLiteral("-3,7038"), c.fZoom, 10, 10));
        EXPECT_FALSE(fLabel.Mapping()->Loading()) << c.fLatitude;
        // Lets a queued signal arrive; the test does not depend on whether the refusal is reported
        // during the call or after it.
        QCoreApplication::processEvents();
        ASSERT_EQ(finished.size(), 1) << c.fLatitude;
        EXPECT_FALSE(finished.at(0).at(0).toBool());
        const QString error = finished.at(0).at(2).toString();
        const QString expected = c.fError != nullptr
                                     ? QString::fromLatin1(c.fError)
                                     : TQDXMsg::GetErrorValue(QStringLiteral("MapPosition"));
        EXPECT_TRUE(error.startsWith(expected)) << error.toStdString();
        EXPECT_EQ(fEvents, 0);
    }
}

// A composition is an output as an export is: each draws what it draws made first.
TEST_F(MapCompose, ACompositionAndAnExportBetweenTwoOfTheOtherAreAsWhenMadeFirst) {
    test::TTileServer server;
    UseServer(server);
    // The colour depends only on the request, so both compositions get the same tiles whatever the
    // order of the requests.
    server.Answer = [](const QByteArray& aTarget) {
        return AnswerOfKind(TTileKind::Png, TileColour(static_cast<int>(qHash(aTarget) % 50)));
    };
    TQDXFactory::AddBaseRectangle(&fLabel, 5000, 5000, 40000, 20000);
    const auto exported = [this] {
        const QString file = fDir.filePath(QStringLiteral("page.png"));
        // Without removing the old page, an export that wrote nothing would be compared with the
        // file of the one before.
        QFile::remove(file);
        QSignalSpy finished(&fLabel, &TQDXLabelVCL::ExportFinished);
        fLabel.ExportDoc(TQDXExport::exPNG, file, 1, 1, 90, false, false, false);
        EXPECT_TRUE(finished.wait(30000));
        EXPECT_TRUE(finished.value(0).value(0).toBool());
        QFile page(file);
        return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
    };
    const auto composed = [&] {
        EXPECT_EQ(Compose(server, QStringLiteral("40,4168"), QStringLiteral("-3,7038"), 300, 200)
                      .value(0)
                      .toBool(),
                  true);
        QFile picture(fLabel.Mapping()->FileName());
        return picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();
    };
    const QByteArray page = exported();
    const QByteArray picture = composed();
    // The readers return an empty array when a file cannot be opened, and two empty arrays would
    // compare equal below.
    ASSERT_FALSE(page.isEmpty());
    ASSERT_FALSE(picture.isEmpty());
    // Each second run follows a run of the other kind, so any state that one leaves behind for the
    // other would show as differing bytes. EXPECT_TRUE keeps a failure from printing whole
    // pictures.
    EXPECT_TRUE(exported() == page);
    EXPECT_TRUE(composed() == picture);
}

TEST_F(MapCompose, AnImageFolderThatCannotBeWrittenEndsWithoutTheEvent) {
    test::TTileServer server;
    UseServer(server);
    QFile blocker(fDir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of this folder is an ordinary file, so the folder cannot be created, whatever
    // rights the test runs with.
    fLabel.SetImageFolder(fDir.filePath(QStringLiteral("file/below")));
    const QList<QVariant> end =
        Compose(server, QStringLiteral("40,4168"), QStringLiteral("-3,7038"), 10, 10);
    EXPECT_EQ(end.value(0).toBool(), false);
    EXPECT_FALSE(end.value(2).toString().isEmpty());
    // The error text reaches the user and must not give away the address the tiles came from.
    EXPECT_FALSE(end.value(2).toString().contains(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(fEvents, 0);
    EXPECT_TRUE(fLabel.Mapping()->FileName().isEmpty());
}

TEST_F(MapCompose, TheFileIsNamedAfterTheParsedPosition) {
    const struct {
        const char* lat;
        const char* lon;
        const char* file;
    } cases[] = {
        {"40,4168", "-3,7038", "40416800_-3703800_15.png"},
        {"40,4168", "3,7038", "40416800_3703800_15.png"},
        {"-33,8688", "151,2093", "-33868800_151209300_15.png"},
        {"40,41680", "-3,7038", "40416800_-3703800_15.png"},
    };
    test::TTileServer server;
    UseServer(server);
    for (const auto& c : cases) {
        server.Targets.clear();
        const QList<QVariant> end =
            Compose(server, QString::fromLatin1(c.lat), QString::fromLatin1(c.lon), 1, 1);
        EXPECT_TRUE(end.value(0).toBool()) << c.file;
        EXPECT_EQ(fLabel.Mapping()->FileName(), fDir.filePath(QString::fromLatin1(c.file)));
        EXPECT_TRUE(QFile::exists(fDir.filePath(QString::fromLatin1(c.file)))) << c.file;
    }
}

// The self-signed certificate and key that the build made with openssl for 127.0.0.1.
bool SelfSigned(QSslCertificate& aCertificate, QSslKey& aKey) {
    QFile pem(QStringLiteral(QDX_SELF_SIGNED_PEM));
    if (!pem.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = pem.readAll();
    // The one PEM text holds both parts, and each is picked out of it separately. The algorithm
    // has to match the kind of key in the file, or the key comes back null and the function
    // returns false.
    aKey = QSslKey(text, QSsl::Ec);
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(text);
    if (certificates.isEmpty()) return false;
    aCertificate = certificates.first();
    return !aKey.isNull();
}

TEST_F(MapCompose, ATileServerWithASelfSignedCertificateFailsEveryTile) {
    QSslCertificate certificate;
    QSslKey key;
    ASSERT_TRUE(SelfSigned(certificate, key));
    auto tls = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    tls->setSslConfiguration(configuration);
    test::TTileServer server(std::move(tls));
    // A blue tile would be a perfectly good answer, so the white pixel checked at the end proves
    // that none was accepted.
    server.Answer = [](const QByteArray&) { return AnswerOfKind(TTileKind::Png, qRgb(0, 0, 255)); };
    UseServer(server);
    const QList<QVariant> end =
        Compose(server, QStringLiteral("40,4168"), QStringLiteral("-3,7038"), 20, 20);
    EXPECT_TRUE(end.value(0).toBool());
    EXPECT_EQ(end.value(1).toInt(), UrlCount());
    // The connection fails during the TLS handshake, before any request could be answered, yet the
    // composition itself still ends with a white picture and a success flag.
    EXPECT_TRUE(server.Answered.isEmpty());
    const QImage picture(fLabel.Mapping()->FileName());
    EXPECT_EQ(picture.pixel(10, 10), qRgb(255, 255, 255));
}

TEST_F(MapCompose, TheKeyTravelsEncodedOnlyToLoopbackOrTls) {
    // Has characters with a meaning of their own in a URL: unencoded, & would start a new
    // parameter and # would cut off the rest.
    const QString key = QStringLiteral("k&z=0/../x?y#");
    test::TTileServer server;
    server.Answer = [](const QByteArray&) { return AnswerOfKind(TTileKind::Png, qRgb(0, 0, 255)); };
    TQDXMapping& mapping = *fLabel.Mapping();
    mapping.SetProvider(TQDXMapProvider::mpGoogleRoad);
    mapping.SetMapApi(key);
    mapping.Endpoints().KeyedTiles = server.Base() + QStringLiteral("/s%1");
    QList<QVariant> end =
        Compose(server, QStringLiteral("40,4168"), QStringLiteral("-3,7038"), 5, 5);
    // No failed tiles: plain HTTP is accepted here because the server is on the loopback address.
    EXPECT_EQ(end.value(1).toInt(), 0);
    ASSERT_FALSE(server.Targets.isEmpty());
    for (const QByteArray& target : server.Targets) {
        // The key comes last, with & as %26, = as %3D, / as %2F, ? as %3F and # as %23, while
        // letters, digits and dots stay as they are.
        EXPECT_TRUE(target.endsWith("&key=k%26z%3D0%2F..%2Fx%3Fy%23")) << target.constData();
        EXPECT_FALSE(target.contains(key.toLatin1()));
    }
    EXPECT_FALSE(mapping.FileName().contains(key));
    QByteArray document;
    fLabel.SaveToStream(document);
    // A saved document may be passed on, so the key must not be in it, neither as typed nor
    // percent-encoded.
    EXPECT_FALSE(document.contains(key.toLatin1()));
    EXPECT_FALSE(document.contains(QUrl::toPercentEncoding(key)));

    // Over plain HTTP to another host the key is not sent: every tile fails unasked.
    server.Targets.clear();
    // The top-level domain "invalid" is reserved and does not resolve, so no real host could be
    // reached even if a request were made.
    mapping.Endpoints().KeyedTiles = QStringLiteral("http://tiles%1.example.invalid");
    end = Compose(server, QStringLiteral("40,4168"), QStringLiteral("-3,7038"), 5, 5);
    EXPECT_EQ(end.value(1).toInt(), UrlCount());
    EXPECT_TRUE(end.value(2).toString().isEmpty());
    EXPECT_TRUE(server.Targets.isEmpty());
}

TEST_F(MapCompose, DestroyingTheLabelAbortsTheComposition) {
    test::TTileServer server;
    server.HoldUpTo = 1000; // nothing is answered
    // A label of its own, as this one has to be destroyed in the middle of the test.
    auto label = std::make_unique<TQDXLabelVCL>();
    label->SetImageFolder(fDir.path());
    label->Mapping()->Endpoints().OpenStreetMap = server.Base();
    int events = 0;
    label->OnComposeImage = [&events](TQDXBaseLabel*) { ++events; };
    QSignalSpy finished(label.get(), &TQDXLabelVCL::ComposeFinished);
    label->ComposeImage(QStringLiteral("40,4168"), QStringLiteral("-3,7038"), 15, 10, 10);
    server.Expected = 1000;
    // Qt's network manager opens at most six HTTP/1.1 connections to one host at a time. As
    // nothing is answered, a seventh request would stay queued and waiting for it would time out.
    const int asked = std::min(label->Mapping()->GetNumTiles(), 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Targets.size() >= asked; }, 30000));
    EXPECT_TRUE(label->Mapping()->Loading());
    label.reset();
    // Anything still queued from the aborted requests would run here and raise an event or touch
    // the destroyed label.
    QCoreApplication::processEvents();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(finished.size(), 0);
    // The abort must not leave a partial picture in the folder either.
    EXPECT_TRUE(QDir(fDir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace qdx::vcl
