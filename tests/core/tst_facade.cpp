// SPDX-License-Identifier: GPL-2.0-or-later
// The order in which an application's parts start and stop, and what is said of a run.
#include "core/secrets_p.h"
#include "core/serviceorder_p.h"
#include "tests/support/FileBytes.h"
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
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(u"O"_s);
        QCoreApplication::setApplicationName(u"A"_s);
        QCoreApplication::setApplicationVersion(u"7.8"_s);
    }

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

    void startsInOrderAndStopsInReverse()
    {
        ServiceOrder order({});
        QVERIFY(order.join(m_diary.service(u"late"_s, {u"a"_s, u"b"_s})));
        for (const QString &name : {u"a"_s, u"b"_s})
            QVERIFY(order.join(m_diary.service(name)));
        for (const QString &name : {u"a"_s, u""_s})
            QVERIFY(!order.join(m_diary.service(name)));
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

    void leavesOutWhatNeedsAFailure()
    {
        QStringList reports;
        ServiceOrder order([&](auto &name, auto &why, auto &leftOut) {
            reports << name + u": "_s + why + u"; "_s + leftOut.join(u',');
        });
        order.join(m_diary.service(u"bad"_s, {}, {}, false));
        order.join(m_diary.service(u"needs bad"_s, {u"bad"_s}));
        order.join(m_diary.service(u"needs that"_s, {u"needs bad"_s}));
        order.join(m_diary.service(u"free"_s));
        order.join(
            {u"throws"_s, [](QString &) -> bool { throw std::runtime_error("no paper"); }, {}, {}});
        order.startAll();
        QCOMPARE(reports, (QStringList{u"bad: out of ink; needs bad,needs that"_s,
                                       u"throws: no paper; "_s}));
        order.stopAll();
        QCOMPARE(m_diary.entries.join(u' '), u"!bad +free -free"_s);
    }

    void reportsWhatNeverCanStart()
    {
        // "service>need": one that never joined, two that wait for each other, one for itself
        for (const QString &needs : {u"a>x"_s, u"a>b b>a"_s, u"a>a"_s}) {
            QStringList reports;
            ServiceOrder order([&](const QString &name, auto &&...) { reports << name; });
            for (const QString &pair : needs.split(u' '))
                order.join(m_diary.service(pair.section(u'>', 0, 0), {pair.section(u'>', 1)}));
            order.startAll();
            QCOMPARE(reports, QStringList{u"a"_s});
            order.stopAll();
            order.startAll(); // once more: another try
            QCOMPARE(reports, QStringList({u"a"_s, u"a"_s}));
            QCOMPARE(m_diary.entries, QStringList());
        }
    }

    void takesCallsFromInside_data()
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

    void takesCallsFromInside()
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

    void stopsOnceWhenTheApplicationQuits()
    {
        CoreFacadeI &core = CoreFacadeI::Instance();
        core.Join(m_diary.service(u"a"_s, {},
                                  [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }));
        QVERIFY(core.Start());
        QCoreApplication::exec();
        QVERIFY(!core.IsStarted(u"settings"_s));
        core.Stop();
        QCOMPARE(m_diary.entries.join(u' '), u"+a -a"_s);
        QVERIFY(core.Start()); // once more
        QCOMPARE(m_diary.entries.join(u' '), u"+a -a +a"_s);
    }

    void mayBeDestroyedFromInside()
    {
        const QPointer<CoreFacadeI> core(&CoreFacadeI::Instance());
        core->Join(m_diary.service(u"a"_s));
        core->Join(m_diary.service(u"b"_s, {}, [] { CoreFacadeI::Destroy(); }));
        core->Join(m_diary.service(u"c"_s));
        QVERIFY(!core->Start() && !core);
        QCOMPARE(m_diary.entries.join(u' '), u"+a +b -b -a"_s);
    }

    /// Who stops may no longer listen, so that all are asked before.
    void savesBeforeAnythingStops()
    {
        CoreFacadeI &core = CoreFacadeI::Instance();
        QStringList events;
        const auto save = [&](QSettings &settings) {
            events << u"asked"_s;
            settings.setValue(u"place"_s, 7);
        };
        const auto start = [&](QString &) {
            return static_cast<bool>(connect(
                &UserDataManager(), &UserDataManagerI::onSavingUserConfigFiles, &core, save));
        };
        const auto stop = [&] {
            events << u"stopped"_s;
            UserDataManager().GetSettingsConfigFile(DataScopeUser, true).setValue(u"last"_s, 8);
        };
        core.Join({u"window"_s, start, stop, {u"settings"_s}});
        QVERIFY(core.Start());
        const QString file = UserDataManager().MakeSettingsConfigFilename();
        core.Stop();
        QVERIFY(events.indexOf(u"asked"_s) < events.indexOf(u"stopped"_s));
        const QByteArray text = bytesOf(file);
        QVERIFY2(text.contains("place=7") && text.contains("last=8"), text);
    }

    void startsAndEndsTheServer()
    {
        const QString pids = m_home->filePath(u"pids"_s);
        const QByteArray program = "serverApplication=" FAKE_SERVER "\n";
        writeBytes(ServerSettingsFiles().constFirst(),
                   "[server]\n" + program + "serverArguments=serve, " + pids.toUtf8());
        CoreFacadeI &core = CoreFacadeI::Instance();
        QVERIFY(core.Start());
        QTRY_VERIFY(QFile::exists(pids));
        const qint64 pid = core.GetServer()->GetProcessId();
        QVERIFY(pid > 0);
        core.Stop();
        QVERIFY(!core.GetServer());
        QVERIFY(!QFile::exists(u"/proc/%1/exe"_s.arg(pid)));
    }

    void opensTheDatabase()
    {
        CoreFacadeI &core = CoreFacadeI::Instance();
        QVERIFY(!core.GetDatabase());
        bool isOpenAtTheStop = false;
        const auto stop = [&] { isOpenAtTheStop = core.GetDatabase()->IsOpen(); };
        core.Join({u"user"_s, {}, stop, {u"database"_s}});
        QVERIFY(core.Start());
        const QString file = core.GetDatabase()->File();
        QVERIFY(core.GetDatabase()->Run(u"CREATE TABLE t (n BIGINT)"_s) && QFile::exists(file));
        QVERIFY(core.GetEnvironment().ToText().contains(QDir::toNativeSeparators(file)));
        core.Stop();
        QVERIFY(isOpenAtTheStop && !core.GetDatabase());

        writeBytes(file, "no database at all");
        QVERIFY(core.Start()); // with a new one, and a sentence about it
        QCOMPARE(core.GetFailures().size(), 1);
        core.Stop();

        QVERIFY(QFile::remove(file) && QDir().mkpath(file));
        QVERIFY(!core.Start()); // a folder: what needs the database is left out
        QVERIFY(!core.IsStarted(u"user"_s) && core.IsStarted(u"server"_s));
        QVERIFY(core.GetFailures().constFirst().contains(u"user"_s));
        CoreFacadeI::Destroy(); // before what the service refers to goes
    }

    void hidesSecrets()
    {
        const QString arguments =
            u"viewer|--scale=5000|a:b@c.dxf|--db-password|s3cret|plan.dxf|--token=s3cret|"
            "postgresql://me:s3:c@ret@host/db|host=h Password='s3 cret' port=1"_s;
        const QString shown =
            u"viewer|--scale=5000|a:b@c.dxf|--db-password|***|plan.dxf|--token=***|"
            "postgresql://me:***@host/db|host=h Password=*** port=1"_s;
        QCOMPARE(withoutSecrets(arguments.split(u'|')).join(u'|'), shown);
    }

    void describesTheRun()
    {
        const Environment record = CoreFacadeI::Instance().GetEnvironment();
        QCOMPARE(record.applicationVersion, u"7.8"_s);
        QVERIFY(!record.dxflibVersion.isEmpty());
        const QJsonObject json = QJsonDocument::fromJson(record.ToJson()).object();
        const QString text = record.ToText();
        QCOMPARE(json[u"operatingSystem"_s].toString(), record.operatingSystem);
        for (const EnvironmentPlace &place : record.places) {
            QVERIFY2(text.contains(QDir::toNativeSeparators(place.path)), qPrintable(place.name));
            QVERIFY2(record.ToJson().contains(place.path.toUtf8()), qPrintable(place.name));
        }
    }

    void tellsWhatCanBeWritten()
    {
        const auto settingsPlace = [] { return DescribeEnvironment().places.constFirst(); };
        QCOMPARE(settingsPlace().name, u"userSettings"_s);
        QVERIFY(!settingsPlace().exists && settingsPlace().isWritable); // its folder can be made
        UserDataManager().GetSettingsConfigFile(DataScopeUser, true).setValue(u"a"_s, 1);
        UserDataManager().SaveUserConfigFiles();
        QVERIFY(settingsPlace().exists && settingsPlace().isReadable);
    }

private:
    std::unique_ptr<TemporaryHome> m_home;
    Diary m_diary; ///< outlives the facade
};

QTEST_MAIN(TestFacade)
#include "tst_facade.moc"
