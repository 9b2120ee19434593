// SPDX-License-Identifier: GPL-2.0-or-later
// The order in which an application's parts start and stop, and what is said of a run.
#include "core/secrets_p.h"
#include "core/serviceorder_p.h"
#include "tests/support/TemporaryHome.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <kelo_base/core/Database.h>
#include <kelo_base/core/Environment.h>
#include <kelo_base/core/ServerProcess.h>
#include <kelo_base/core/ServerSettings.h>
#include <kelo_base/core/UserDataManager.h>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

/// Services that write down what happens to them.
class Diary
{
public:
    /// @param inside  called in the middle of the start
    CoreService service(const QString &name, const QStringList &needs = {},
                        const std::function<void()> &inside = {}, bool isGood = true)
    {
        const auto start = [this, name, inside, isGood](QString &why) {
            if (inside)
                inside();
            entries << (isGood ? u"+"_s : u"!"_s) + name;
            why = isGood ? QString() : u"out of ink"_s;
            return isGood;
        };
        return {name, start, [this, name] { entries << u"-"_s + name; }, needs};
    }

    QStringList entries;
};

} // namespace

class TestFacade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init()
    {
        m_home.reset(); // which gives back the home that was before
        m_home = std::make_unique<TemporaryHome>();
        m_diary.entries.clear();
    }
    void cleanup()
    {
        CoreFacadeI::Destroy();
        UserDataManagerI::Destroy();
    }

    void startsInOrderAndStopsInReverse();
    void leavesOutWhatNeedsAFailure();
    void reportsWhatNeverCanStart_data();
    void reportsWhatNeverCanStart();
    void takesCallsFromInside_data();
    void takesCallsFromInside();
    void stopsOnceWhenTheApplicationQuits();
    void mayBeDestroyedFromInside();
    void savesBeforeAnythingStops();
    void startsAndEndsTheServer();
    void opensTheDatabase();

    void hidesSecrets_data();
    void hidesSecrets();
    void describesTheRun();
    void tellsWhatCanBeWritten();

private:
    std::unique_ptr<TemporaryHome> m_home;
    Diary m_diary; ///< outlives the facade
};

void TestFacade::initTestCase()
{
    QCoreApplication::setOrganizationName(u"O"_s);
    QCoreApplication::setApplicationName(u"A"_s);
    QCoreApplication::setApplicationVersion(u"7.8"_s);
}

void TestFacade::startsInOrderAndStopsInReverse()
{
    ServiceOrder order({});
    QVERIFY(order.join(m_diary.service(u"late"_s, {u"a"_s, u"b"_s})));
    QVERIFY(order.join(m_diary.service(u"a"_s)));
    QVERIFY(order.join(m_diary.service(u"b"_s)));
    QVERIFY(!order.join(m_diary.service(u"a"_s)));
    QVERIFY(!order.join(m_diary.service(QString())));
    QCOMPARE(m_diary.entries, QStringList());
    order.startAll();
    order.startAll();
    QVERIFY(order.areAllRunning());
    QVERIFY(order.leave(u"a"_s)); // and before it, what needs it
    QVERIFY(!order.leave(u"a"_s));
    order.join(m_diary.service(u"c"_s)); // while all run
    order.join(m_diary.service(u"a"_s)); // and what needs it may run again
    order.stopAll();
    order.stopAll();
    QCOMPARE(m_diary.entries.join(u' '), u"+a +b +late -late -a +c +a +late -late -a -c -b"_s);
}

void TestFacade::leavesOutWhatNeedsAFailure()
{
    QStringList reports;
    ServiceOrder order([&](const QString &name, const QString &why, const QStringList &leftOut) {
        reports << name + u": "_s + why + u"; "_s + leftOut.join(u',');
    });
    order.join(m_diary.service(u"bad"_s, {}, {}, false));
    order.join(m_diary.service(u"needs bad"_s, {u"bad"_s}));
    order.join(m_diary.service(u"needs that"_s, {u"needs bad"_s}));
    order.join(m_diary.service(u"free"_s));
    order.join(
        {u"throws"_s, [](QString &) -> bool { throw std::runtime_error("no paper"); }, {}, {}});
    order.startAll();
    QCOMPARE(reports,
             (QStringList{u"bad: out of ink; needs bad,needs that"_s, u"throws: no paper; "_s}));
    order.stopAll();
    QCOMPARE(m_diary.entries.join(u' '), u"!bad +free -free"_s);
}

void TestFacade::reportsWhatNeverCanStart_data()
{
    QTest::addColumn<QStringList>("needs"); // "service>need"
    QTest::addColumn<QStringList>("reports");
    QTest::newRow("a need that never joined") << QStringList{u"a>x"_s} << QStringList{u"a"_s};
    QTest::newRow("two that wait for each other")
        << QStringList{u"a>b"_s, u"b>a"_s} << QStringList{u"a"_s};
    QTest::newRow("one that waits for itself") << QStringList{u"a>a"_s} << QStringList{u"a"_s};
}

void TestFacade::reportsWhatNeverCanStart()
{
    QFETCH(const QStringList, needs);
    QStringList reports;
    ServiceOrder order(
        [&](const QString &name, const QString &, const QStringList &) { reports << name; });
    for (const QString &pair : needs)
        order.join(m_diary.service(pair.section(u'>', 0, 0), {pair.section(u'>', 1)}));
    order.startAll();
    QTEST(reports, "reports");
    QCOMPARE(m_diary.entries, QStringList());
}

void TestFacade::takesCallsFromInside_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("entries");
    QTest::newRow("one joins") << u"join"_s << u"+a +b +c +new -new -c -b -a"_s;
    QTest::newRow("itself leaves") << u"leave b"_s << u"+a +b -b -a"_s; // and c waits for b
    QTest::newRow("an earlier one leaves") << u"leave a"_s << u"+a +b -b -a"_s;
    QTest::newRow("a later one leaves") << u"leave c"_s << u"+a +b -b -a"_s;
    QTest::newRow("all stops") << u"stop"_s << u"+a +b -b -a"_s;
    QTest::newRow("all starts") << u"start"_s << u"+a +b +c -c -b -a"_s;
}

void TestFacade::takesCallsFromInside()
{
    QFETCH(const QString, call);
    ServiceOrder order([](auto &&...) {});
    const auto inside = [&] {
        if (call == u"join"_s)
            order.join(m_diary.service(u"new"_s));
        else if (call.startsWith(u"leave "_s))
            order.leave(call.sliced(6));
        else if (call == u"stop"_s)
            order.stopAll();
        else
            order.startAll();
    };
    order.join(m_diary.service(u"a"_s));
    order.join(m_diary.service(u"b"_s, {u"a"_s}, inside));
    order.join(m_diary.service(u"c"_s, {u"b"_s}));
    order.startAll();
    order.stopAll();
    QTEST(m_diary.entries.join(u' '), "entries");
}

void TestFacade::stopsOnceWhenTheApplicationQuits()
{
    CoreFacadeI &core = CoreFacadeI::Instance();
    core.Join(
        m_diary.service(u"a"_s, {}, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }));
    QVERIFY(core.Start());
    QCoreApplication::exec();
    QCOMPARE(m_diary.entries.join(u' '), u"+a -a"_s);
    QVERIFY(!core.IsStarted(u"settings"_s));
    core.Stop();
    QCOMPARE(m_diary.entries.join(u' '), u"+a -a"_s);
    QVERIFY(core.Start()); // once more
    QCOMPARE(m_diary.entries.join(u' '), u"+a -a +a"_s);
}

void TestFacade::mayBeDestroyedFromInside()
{
    const QPointer<CoreFacadeI> core(&CoreFacadeI::Instance());
    core->Join(m_diary.service(u"a"_s));
    core->Join(m_diary.service(u"b"_s, {}, [] { CoreFacadeI::Destroy(); }));
    core->Join(m_diary.service(u"c"_s));
    QVERIFY(!core->Start());
    QVERIFY(!core);
    QCOMPARE(m_diary.entries.join(u' '), u"+a +b -b -a"_s);
}

/// Who stops may no longer listen, so that all are asked before.
void TestFacade::savesBeforeAnythingStops()
{
    CoreFacadeI &core = CoreFacadeI::Instance();
    QStringList events;
    core.Join(
        {u"window"_s,
         [&](QString &) {
             connect(&UserDataManager(), &UserDataManagerI::onSavingUserConfigFiles, &core,
                     [&](QSettings &settings) {
                         events << u"asked"_s;
                         settings.setValue(u"place"_s, 7);
                     });
             return true;
         },
         [&] {
             events << u"stopped"_s;
             UserDataManager().GetSettingsConfigFile(DataScopeUser, true).setValue(u"last"_s, 8);
         },
         {u"settings"_s}});
    QVERIFY(core.Start());
    const QString file = UserDataManager().MakeSettingsConfigFilename();
    core.Stop();
    QVERIFY(events.indexOf(u"asked"_s) < events.indexOf(u"stopped"_s));
    QFile stored(file);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray text = stored.readAll();
    QVERIFY2(text.contains("place=7") && text.contains("last=8"), text);
}

void TestFacade::startsAndEndsTheServer()
{
    const QString settings = ServerSettingsFiles().constFirst();
    const QString pids = m_home->filePath(u"pids"_s);
    QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
    {
        QSettings file(settings, QSettings::IniFormat);
        file.setValue(u"server/serverApplication"_s, u"" FAKE_SERVER ""_s);
        file.setValue(u"server/serverArguments"_s, QStringList{u"serve"_s, pids});
    }
    CoreFacadeI &core = CoreFacadeI::Instance();
    QVERIFY(core.Start());
    QTRY_VERIFY(QFile::exists(pids));
    const qint64 pid = core.GetServer()->GetProcessId();
    QVERIFY(pid > 0);
    core.Stop();
    QVERIFY(!core.GetServer());
    QVERIFY(!QFile::exists(u"/proc/%1/exe"_s.arg(pid)));
}

void TestFacade::opensTheDatabase()
{
    CoreFacadeI &core = CoreFacadeI::Instance();
    QVERIFY(!core.GetDatabase());
    bool isOpenAtTheStop = false;
    core.Join(
        {u"user"_s, {}, [&] { isOpenAtTheStop = core.GetDatabase()->IsOpen(); }, {u"database"_s}});
    QVERIFY(core.Start());
    const QString file = core.GetDatabase()->File();
    QVERIFY(core.GetDatabase()->Run(u"CREATE TABLE t (n BIGINT)"_s));
    QVERIFY(QFile::exists(file));
    QVERIFY(core.GetEnvironment().ToText().contains(QDir::toNativeSeparators(file)));
    core.Stop();
    QVERIFY(isOpenAtTheStop);
    QVERIFY(!core.GetDatabase());

    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::ReadWrite));
    damaged.write("no database at all");
    damaged.close();
    QVERIFY(core.Start()); // with a new one, and a sentence about it
    QCOMPARE(core.GetFailures().size(), 1);
    core.Stop();

    QVERIFY(QFile::remove(file) && QDir().mkpath(file));
    QVERIFY(!core.Start()); // a folder: what needs the database is left out
    QVERIFY(!core.IsStarted(u"user"_s));
    QVERIFY(core.IsStarted(u"server"_s));
    QVERIFY(core.GetFailures().constFirst().contains(u"user"_s));
    CoreFacadeI::Destroy(); // before what the service refers to goes
}

void TestFacade::hidesSecrets_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("nothing to hide") << QStringList{u"viewer"_s, u"--scale=5000"_s, u"a:b@c.dxf"_s}
                                     << QStringList{u"viewer"_s, u"--scale=5000"_s, u"a:b@c.dxf"_s};
    QTest::newRow("an option and its value")
        << QStringList{u"--db-password"_s, u"s3cret"_s, u"plan.dxf"_s}
        << QStringList{u"--db-password"_s, u"***"_s, u"plan.dxf"_s};
    QTest::newRow("both in one") << QStringList{u"--token=s3cret"_s}
                                 << QStringList{u"--token=***"_s};
    QTest::newRow("an URL") << QStringList{u"postgresql://me:s3:c@ret@host/db"_s}
                            << QStringList{u"postgresql://me:***@host/db"_s};
    QTest::newRow("a connection's text") << QStringList{u"host=h Password='s3 cret' port=1"_s}
                                         << QStringList{u"host=h Password=*** port=1"_s};
}

void TestFacade::hidesSecrets()
{
    QFETCH(const QStringList, arguments);
    QTEST(withoutSecrets(arguments), "shown");
}

void TestFacade::describesTheRun()
{
    const Environment record = CoreFacadeI::Instance().GetEnvironment();
    QCOMPARE(record.applicationVersion, u"7.8"_s);
    QCOMPARE(record.qtVersion, QString::fromLatin1(qVersion()));
    QVERIFY(!record.dxflibVersion.isEmpty());
    QCOMPARE(record.screens.size(), QGuiApplication::screens().size());
    const QJsonObject json = QJsonDocument::fromJson(record.ToJson()).object();
    const QString text = record.ToText();
    QCOMPARE(json[u"operatingSystem"_s].toString(), record.operatingSystem);
    for (const EnvironmentPlace &place : record.places) {
        QVERIFY2(text.contains(QDir::toNativeSeparators(place.path)), qPrintable(place.name));
        QVERIFY2(record.ToJson().contains(place.path.toUtf8()), qPrintable(place.name));
    }
}

void TestFacade::tellsWhatCanBeWritten()
{
    const auto settingsPlace = [] { return DescribeEnvironment().places.constFirst(); };
    QCOMPARE(settingsPlace().name, u"userSettings"_s);
    QVERIFY(!settingsPlace().exists);
    QVERIFY(settingsPlace().isWritable); // its folder can be made
    UserDataManager().GetSettingsConfigFile(DataScopeUser, true).setValue(u"a"_s, 1);
    UserDataManager().SaveUserConfigFiles();
    QVERIFY(settingsPlace().exists);
    QVERIFY(settingsPlace().isReadable);
}

QTEST_MAIN(TestFacade)
#include "tst_facade.moc"
