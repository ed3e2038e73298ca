/*
 * Checks a scrolling marquee by calling its ticks directly and comparing item positions, timer
 * calls, locking, signals and painted pixels. Most tests use a subclass that plugs in a timer
 * which fires nothing and opens up the internal counters: a test shows the window, adds items,
 * switches the marquee on and then drives it pixel by pixel. Positions are offsets from the
 * entering edge, so an item has fully left once its offset equals its own extent plus that of the
 * window. Where threads matter, ticks come from a second thread, and the last two tests run real
 * timers.
 */
#include "realtimemarquee.h"

#include <QSignalSpy>
#include <QtTest>

#include <set>
#include <thread>

namespace {

// Records start and stop; the test drives the ticks itself.
class TFakeTimer : public TMarqueeTimer {
public:
    int PeriodMin() const override { return Minimum; }
    // The callback is dropped, so nothing moves until a test calls Tick itself. Starts counts the
    // calls, which tells a restart from a timer that was simply left running.
    void Start(int aInterval, int aResolution, std::function<void()>) override
    {
        Running = true;
        LastInterval = aInterval;
        LastResolution = aResolution;
        ++Starts;
    }
    void Stop() override { Running = false; }

    // Handed out by PeriodMin(); a test raises it to see interval and resolution follow.
    int Minimum = 1;
    bool Running = false;
    int LastInterval = 0;
    int LastResolution = 0;
    int Starts = 0;
};

// The marquee owns the fake timer while Timer is only a borrowed pointer, usable as long as the
// marquee keeps that timer.
class TTestMarquee : public TRealTimeMarquee {
public:
    TTestMarquee()
    {
        auto timer = std::make_unique<TFakeTimer>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        Timer = timer.get();
        setTimer(std::move(timer));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSize(10);
        setFont(f);
        // Black on white is what DarkLines depends on, since it counts grey values below 128 as
        // text.
        setColor(clWhite);
        setFontColor(clBlack);
    }

    using TRealTimeMarquee::LoopsEnded;
    using TRealTimeMarquee::LoopsStarted;
    using TRealTimeMarquee::NewestIndex;
    using TRealTimeMarquee::NewestOffset;
    using TRealTimeMarquee::OldestIndex;
    using TRealTimeMarquee::OldestOffset;
    using TRealTimeMarquee::Recalculate;
    using TRealTimeMarquee::fVisibleCount;

    // Records the link, so a click in a test starts no browser.
    void OpenLink(const QString &aLink) override { Opened << aLink; }

    TMarqueeItem *AddItem(const QString &aText, TMarqueeStyle aStyle = msText)
    {
        TMarqueeItem *item = Items()->Add();
        item->setText(aText);
        item->setStyle(aStyle);
        return item;
    }
    // Runs on the calling thread, so the state can be read as soon as this returns.
    void Ticks(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
            Tick();
    }

    TFakeTimer *Timer;
    QStringList Opened;
};

// Columns (or rows) that hold a dark pixel.
std::set<int> DarkLines(const QImage &aImage, Qt::Orientation aAcross)
{
    // The set is sorted: begin() is the leftmost or topmost line, rbegin() the rightmost or
    // lowest. Callers must check for an empty set before they dereference either.
    std::set<int> lines;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (qGray(aImage.pixel(x, y)) < 128)
                lines.insert(aAcross == Qt::Horizontal ? x : y);
    return lines;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data
// supplies the rows for the slot of the same name without that ending.
class TstMarquee : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void stepNeverZero();
    void interval_data();
    void interval();
    void gaps_data();
    void gaps();
    void timerFollowsItemsAndVisibility();
    void updateHoldsTheLock();
    void showing_data();
    void showing();
    void numLoopsEndsOnUiThread();
    void singleItemReentersAtLoopSpacing();
    void spacingBringsNextItemEarlier();
    void recalculateMatchesTheRun();
    void entersAtTheRightEdge_data();
    void entersAtTheRightEdge();
    void verticalWrapsText();
    void saveAfterLoad();
    void linksAndClick();
    void ownerDrawAndPictures();
    void busyLockDropsTick();
    void invalidFrameIsRepaintedWhole();
    void longAndManyItems();
    void threadTimerStopsFromItsCallback();
    void realTimerRunsOneLoop();
};

void TstMarquee::defaults()
{
    TRealTimeMarquee m;
    QVERIFY(!m.Active());
    QCOMPARE(m.Interval(), 10);
    QCOMPARE(m.Resolution(), 1);
    QCOMPARE(m.Step(), 1);
    QCOMPARE(m.Spacing(), 100);
    QCOMPARE(m.LoopSpacing(), 100);
    QCOMPARE(m.Orientation(), moHorizontal);
    QCOMPARE(m.NumLoops(), 0);
    QCOMPARE(m.size(), QSize(200, 20));
    QCOMPARE(m.VisibleCount(), 0);
    QCOMPARE(m.LoopCount(), 0);
    QCOMPARE(m.Items()->Count(), 0);
    QVERIFY(!m.TimerRunning());
    TMarqueeItem *item = m.Items()->Add();
    QCOMPARE(item->Style(), msText);
    QCOMPARE(item->Alignment(), maCenter);
    QCOMPARE(item->Tag(), 0);
    QCOMPARE(item->Marquee(), &m);
    // An item without text shows its class name instead.
    QCOMPARE(item->GetDisplayName(), QStringLiteral("TMarqueeItem"));
    item->setText(QStringLiteral("Hallo"));
    QCOMPARE(item->GetDisplayName(), QStringLiteral("Hallo"));
}

void TstMarquee::stepNeverZero()
{
    TRealTimeMarquee m;
    m.setStep(0);
    QCOMPARE(m.Step(), 1);
    m.setStep(5);
    QCOMPARE(m.Step(), 5);
    // Zero is replaced by 1 and not merely ignored, otherwise the 5 set before would remain.
    m.setStep(0);
    QCOMPARE(m.Step(), 1);
}

// The wanted value is held between the timer's minimum and 1000000. The resolution is a tenth of
// the result, rounded down, but at least the minimum: 35 gives 3, while 40 with a minimum of 5
// gives 4 and is raised to 5.
void TstMarquee::interval_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("wert");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("resolution");
    QTest::newRow("default") << 1 << 10 << 10 << 1;
    QTest::newRow("tenth") << 1 << 35 << 35 << 3;
    QTest::newRow("second") << 1 << 1000 << 1000 << 100;
    QTest::newRow("below minimum") << 1 << 0 << 1 << 1;
    QTest::newRow("negative") << 1 << -5 << 1 << 1;
    QTest::newRow("above maximum") << 1 << 2000000 << 1000000 << 100000;
    QTest::newRow("raised minimum") << 5 << 3 << 5 << 5;
    QTest::newRow("resolution raised to minimum") << 5 << 40 << 40 << 5;
    QTest::newRow("resolution above minimum") << 5 << 60 << 60 << 6;
}

void TstMarquee::interval()
{
    QFETCH(int, minimum);
    QFETCH(int, wert);
    QFETCH(int, interval);
    QFETCH(int, resolution);
    TTestMarquee m;
    m.Timer->Minimum = minimum;
    // An item, the active flag and a shown window are all needed before the timer runs, and only a
    // running timer can show the restart.
    m.AddItem(QStringLiteral("x"));
    m.setActive(true);
    m.show();
    QVERIFY(m.Timer->Running);
    m.setInterval(wert);
    QCOMPARE(m.Interval(), interval);
    QCOMPARE(m.Resolution(), resolution);
    // A running timer is restarted with the new period.
    QVERIFY(m.Timer->Running);
    QCOMPARE(m.Timer->LastInterval, interval);
    QCOMPARE(m.Timer->LastResolution, resolution);
}

// The gap is extent times percent divided by 100, rounded to the nearest pixel with halves going
// up: 558 * 33 / 100 = 184.14 gives 184, 3 * 50 / 100 = 1.5 gives 2, 37 * 15 / 100 = 5.55 gives 6.
void TstMarquee::gaps_data()
{
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("gap");
    QTest::newRow("full") << 558 << 100 << 558;
    QTest::newRow("a third rounds down") << 558 << 33 << 184;
    QTest::newRow("none") << 558 << 0 << 0;
    QTest::newRow("half rounds up") << 3 << 50 << 2;
    QTest::newRow("two thirds rounds up") << 100 << 67 << 67;
    QTest::newRow("0.555 rounds up") << 37 << 15 << 6;
}

void TstMarquee::gaps()
{
    QFETCH(int, extent);
    QFETCH(int, percent);
    QFETCH(int, gap);
    TTestMarquee m;
    // Shown first, because Qt holds back the resize event of a hidden widget until it appears.
    m.show();
    m.resize(extent, 20);
    m.setSpacing(percent);
    QCOMPARE(m.GapBetweenItems(), gap);
    // The loop gap still has its default of 100 percent, so changing the item spacing must not
    // touch it.
    QCOMPARE(m.GapBetweenLoops(), extent);
    m.setLoopSpacing(percent);
    QCOMPARE(m.GapBetweenLoops(), gap);

    // Vertical scrolling takes the gaps from the height.
    m.setOrientation(moVertical);
    // Width and height trade places; a gap still taken from the width would now be based on 20.
    m.resize(20, extent);
    QCOMPARE(m.GapBetweenItems(), gap);
    m.setSpacing(100);
    QCOMPARE(m.GapBetweenItems(), extent);
}

// The timer has to run exactly while the marquee is active, visible, holds items and is not
// loading. The steps take away one condition at a time and give it back.
void TstMarquee::timerFollowsItemsAndVisibility()
{
    TTestMarquee m;
    m.setActive(true);
    QVERIFY(!m.Timer->Running); // no window shown yet
    m.show();
    QVERIFY(!m.Timer->Running); // no items
    m.AddItem(QStringLiteral("eins"));
    QVERIFY(m.Timer->Running);
    QVERIFY(m.TimerRunning());
    m.AddItem(QStringLiteral("zwei"));
    // The second item finds the timer running and must not start it again.
    QCOMPARE(m.Timer->Starts, 1);
    m.Items()->Delete(1);
    QVERIFY(m.Timer->Running);
    m.Items()->Delete(0);
    QVERIFY(!m.Timer->Running);
    QVERIFY(!m.TimerRunning());

    m.AddItem(QStringLiteral("drei"));
    QVERIFY(m.Timer->Running);
    m.setActive(false);
    QVERIFY(!m.Timer->Running);
    m.setActive(true);
    QVERIFY(m.Timer->Running);
    m.hide();
    QVERIFY(!m.Timer->Running);
    m.show();
    QVERIFY(m.Timer->Running);
    // Loading stops the timer although the other conditions still hold, and Loaded() brings it
    // back without a new setActive.
    m.BeginLoading();
    QVERIFY(!m.Timer->Running);
    m.Loaded();
    QVERIFY(m.Timer->Running);
    m.Items()->Clear();
    QVERIFY(!m.Timer->Running);

    // A tick without a running timer moves nothing.
    m.AddItem(QStringLiteral("vier"));
    m.setActive(false);
    m.Ticks(5);
    QCOMPARE(m.VisibleCount(), 0);
}

void TstMarquee::updateHoldsTheLock()
{
    TTestMarquee m;
    // The attempt must come from another thread, because the lock lets its holder in again and
    // would always succeed here. Joining before got is read orders the two threads, so a plain
    // bool is enough.
    const auto tryFromOtherThread = [&m] {
        bool got = false;
        std::thread t([&] {
            got = m.TryLock();
            if (got)
                m.Unlock();
        });
        t.join();
        return got;
    };
    QVERIFY(tryFromOtherThread());
    m.Items()->BeginUpdate();
    QVERIFY(!tryFromOtherThread());
    m.AddItem(QStringLiteral("a"));
    m.Items()->EndUpdate();
    // EndUpdate must give back all that BeginUpdate took, also when an item was added in between.
    QVERIFY(tryFromOtherThread());
    // The lock is re-entrant: the holder may take it again.
    m.Lock();
    QVERIFY(m.TryLock());
    m.Unlock();
    // Taken twice, so after one Unlock it is still held once.
    QVERIFY(!tryFromOtherThread());
    m.Unlock();
    QVERIFY(tryFromOtherThread());
}

// The visible items are a run that starts at the oldest and wraps at the end of the list. With 6
// items, 4 visible and oldest 4 these are 4, 5, 0 and 1. A visible count of 0 overrules whatever
// the indexes still say, and with 2 items and 3 visible the run is 0, 1, 0, so both show.
void TstMarquee::showing_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("oldest");
    QTest::addColumn<int>("newest");
    QTest::addColumn<QString>("showing"); // one character per item

    QTest::newRow("run wraps past the end") << 6 << 4 << 4 << 1 << "11__11";
    QTest::newRow("plain run") << 6 << 3 << 1 << 3 << "_111__";
    QTest::newRow("idle") << 6 << 0 << 1 << 3 << "______";
    QTest::newRow("more visible than items") << 2 << 3 << 0 << 0 << "11";
    QTest::newRow("one of one") << 1 << 1 << 0 << 0 << "1";
}

void TstMarquee::showing()
{
    QFETCH(int, count);
    QFETCH(int, visible);
    QFETCH(int, oldest);
    QFETCH(int, newest);
    QFETCH(QString, showing);
    TTestMarquee m;
    for (int i = 0; i < count; ++i)
        m.AddItem(QString::number(i));
    // The run is written in by hand; no window is shown and the marquee is not active, so nothing
    // else changes these fields.
    m.fVisibleCount = visible;
    m.OldestIndex = oldest;
    m.NewestIndex = newest;
    for (int i = 0; i < count; ++i)
        QCOMPARE(m.Items()->Items(i)->Showing(), showing.at(i) == u'1');
}

void TstMarquee::numLoopsEndsOnUiThread()
{
    TTestMarquee m;
    m.show();
    m.resize(100, 20);
    m.AddItem(QStringLiteral("eins"));
    m.AddItem(QStringLiteral("zwei"));
    m.AddItem(QStringLiteral("<b>drei</b>"), msHTML);
    m.setNumLoops(1);
    m.setActive(true);
    QVERIFY(m.Timer->Running);

    QThread *wrapThread = nullptr;
    // A direct connection runs the lambda on the thread that emits, so wrapThread exposes a signal
    // sent straight from the ticking thread. An automatic connection would queue it and hide that.
    connect(&m, &TRealTimeMarquee::OnWrap, this, [&wrapThread] { wrapThread = QThread::currentThread(); },
            Qt::DirectConnection);
    QSignalSpy wrapSpy(&m, &TRealTimeMarquee::OnWrap);

    // The ticks run on a thread of their own, as the timer's would.
    int ticks = 0;
    std::set<int> entered;
    bool firstReentered = false;
    std::thread timerThread([&] {
        // The limit ends the loop should the marquee fail to switch itself off.
        while (m.Active() && ticks < 100000) {
            m.Tick();
            ++ticks;
            // Index 0 as the newest item after item 2 has entered would mean a second loop had
            // begun, although only one was asked for.
            if (m.NewestIndex == 0 && entered.count(2))
                firstReentered = true;
            entered.insert(m.NewestIndex);
        }
    });
    // The plain variables shared with the lambda may only be read once the thread has ended.
    timerThread.join();

    int summe = 0;
    for (int i = 0; i < 3; ++i)
        summe += m.Items()->Items(i)->Size().width();
    // Each item enters after the previous one and its gap; the last leaves at the far edge.
    QCOMPARE(ticks, summe + 2 * m.GapBetweenItems() + 100);
    QCOMPARE(entered, (std::set<int>{0, 1, 2}));
    QVERIFY(!firstReentered);
    QVERIFY(!m.Active());
    QVERIFY(!m.Timer->Running);
    // The counter is back at 0 after the end and does not stay at the finished loop.
    QCOMPARE(m.LoopCount(), 0);
    QCOMPARE(m.VisibleCount(), 0);

    QCOMPARE(wrapSpy.count(), 0); // queued: arrives on the user-interface thread
    QTRY_COMPARE(wrapSpy.count(), 1);
    QCOMPARE(wrapThread, QThread::currentThread());

    // Ticks that still arrive after the end must change nothing.
    const int offset = m.NewestOffset;
    m.Ticks(50);
    QCOMPARE(m.NewestOffset, offset);
    QCOMPARE(m.VisibleCount(), 0);
    // Gives a surplus queued signal the time to be delivered before the count is checked again.
    QTest::qWait(20);
    QCOMPARE(wrapSpy.count(), 1);
}

// The default loop gap equals the window width, so leaving and re-entering fall on the same tick.
// For an item 60 wide in a window of 100, tick 159 still shows it at offset 159 and tick 160
// starts it again at 0.
void TstMarquee::singleItemReentersAtLoopSpacing()
{
    TTestMarquee m;
    m.show();
    m.resize(100, 20);
    TMarqueeItem *item = m.AddItem(QStringLiteral("Laufschrift"));
    m.setActive(true);
    const int w = item->Size().width();
    QVERIFY(w > 0 && w < 100);

    m.Ticks(w + 100 - 1);
    QCOMPARE(m.VisibleCount(), 1);
    QCOMPARE(m.LoopCount(), 0);
    QCOMPARE(m.NewestOffset, w + 99);
    m.Tick(); // the item leaves and enters again in the same tick
    QCOMPARE(m.LoopCount(), 1);
    QCOMPARE(m.VisibleCount(), 1);
    QCOMPARE(m.NewestIndex, 0);
    QCOMPARE(m.NewestOffset, 0);
    // With a single item in view, oldest and newest are the same entry and must agree.
    QCOMPARE(m.OldestOffset, 0);
    // One loop is complete and the second has begun, hence 2 here against a LoopCount of 1.
    QCOMPARE(m.LoopsStarted, 2);
}

void TstMarquee::spacingBringsNextItemEarlier()
{
    TTestMarquee m;
    m.show();
    m.resize(300, 20);
    // Ten percent of 300 is a gap of 30, so the second item enters at tick w + 30, while the first
    // stays in view until w + 300.
    m.setSpacing(10);
    TMarqueeItem *first = m.AddItem(QStringLiteral("erstes"));
    m.AddItem(QStringLiteral("zweites"));
    m.setActive(true);
    const int w = first->Size().width();
    m.Ticks(w + 30 - 1);
    QCOMPARE(m.VisibleCount(), 1);
    m.Tick();
    QCOMPARE(m.VisibleCount(), 2);
    QCOMPARE(m.NewestIndex, 1);
    QCOMPARE(m.NewestOffset, 0);
    QCOMPARE(m.OldestOffset, w + 30);
}

// After every tick Recalculate must arrive at the same five values that the ticks have built up
// one by one.
void TstMarquee::recalculateMatchesTheRun()
{
    TTestMarquee m;
    m.show();
    m.resize(220, 20);
    // At a width of 220 this makes 44 pixels between items and 88 between loops; unequal gaps show
    // up a mix-up of the two.
    m.setSpacing(20);
    m.setLoopSpacing(40);
    m.AddItem(QStringLiteral("a"));
    m.AddItem(QStringLiteral("ein mittlerer Text"));
    m.AddItem(QStringLiteral("<i>kurz</i>"), msHTML);
    m.setActive(true);
    int maxVisible = 0;
    for (int i = 0; i < 1500; ++i) {
        m.Tick();
        // Copied before the call, because Recalculate overwrites these fields.
        const int visible = m.fVisibleCount, oldest = m.OldestIndex, oldestOffset = m.OldestOffset;
        const int newest = m.NewestIndex, newestOffset = m.NewestOffset;
        m.Recalculate();
        QCOMPARE(m.fVisibleCount, visible);
        QCOMPARE(m.OldestIndex, oldest);
        QCOMPARE(m.OldestOffset, oldestOffset);
        QCOMPARE(m.NewestIndex, newest);
        QCOMPARE(m.NewestOffset, newestOffset);
        maxVisible = qMax(maxVisible, visible);
    }
    // Makes sure the run really covered several items at once and the change from one loop to the
    // next.
    QVERIFY(maxVisible >= 3);
    QVERIFY(m.LoopCount() >= 2);
}

void TstMarquee::entersAtTheRightEdge_data()
{
    QTest::addColumn<bool>("rtl");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
}

void TstMarquee::entersAtTheRightEdge()
{
    QFETCH(bool, rtl);
    TTestMarquee m;
    m.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    m.show();
    m.resize(200, 20);
    m.AddItem(QStringLiteral("WWWWWWWWWW"));
    m.setActive(true);
    // After 25 ticks only the leading 25 pixels are in view: columns 175 to 199 left to right, 0
    // to 24 right to left.
    m.Ticks(25);
    const std::set<int> dunkel = DarkLines(m.grab().toImage(), Qt::Horizontal);
    QVERIFY(!dunkel.empty());
    if (rtl) {
        QVERIFY(*dunkel.rbegin() < 25);
    } else {
        QVERIFY(*dunkel.begin() >= 175);
    }
    // Motion continues away from the entering edge.
    m.Ticks(60);
    // The leading edge has moved 60 pixels further; asking for more than 40 leaves some slack.
    const std::set<int> spaeter = DarkLines(m.grab().toImage(), Qt::Horizontal);
    if (rtl)
        QVERIFY(*spaeter.rbegin() > *dunkel.rbegin() + 40);
    else
        QVERIFY(*spaeter.begin() < *dunkel.begin() - 40);
}

void TstMarquee::verticalWrapsText()
{
    TTestMarquee m;
    m.setOrientation(moVertical);
    m.show();
    m.resize(120, 200);
    const QString lang = QStringLiteral("Dies ist ein langer Text, der in mehreren Zeilen steht.");
    TMarqueeItem *text = m.AddItem(lang);
    TMarqueeItem *html = m.AddItem(lang, msHTML);
    TMarqueeItem *kurz = m.AddItem(QStringLiteral("x"));
    // The height of a single line is the measure for the checks below, so they do not depend on
    // exact font metrics.
    const int line = kurz->Size().height();
    QVERIFY(text->Size().width() <= 120);
    QVERIFY(text->Size().height() >= 3 * line);
    // HTML items are not wrapped: the same text stays wider than the window and less than two
    // lines high.
    QVERIFY(html->Size().width() > 120);
    QVERIFY(html->Size().height() < 2 * line);

    // Alignment decides where the lines sit; changing it rebuilds the bitmap.
    text->setAlignment(maRightOrBottom);
    // Read before Size(), since asking for the size may lay the item out again.
    QVERIFY(!text->Prepared());
    QVERIFY(text->Size().height() >= 3 * line);
    html->setAlignment(maLeftOrTop);
    QVERIFY(!html->Prepared());
    QVERIFY(html->Size().height() < 2 * line);

    // A narrower window wraps again.
    const int hoehe = text->Size().height();
    m.resize(80, 200);
    QVERIFY(text->Size().height() > hoehe);

    // Items enter at the bottom edge.
    m.setActive(true);
    m.Ticks(10);
    // Ten ticks bring in the top 10 rows of the first item, which are rows 190 to 199 of the
    // window.
    const std::set<int> rows = DarkLines(m.grab().toImage(), Qt::Vertical);
    QVERIFY(!rows.empty());
    QVERIFY(*rows.begin() >= 190);
}

void TstMarquee::saveAfterLoad()
{
    TTestMarquee m;
    // This item must be gone after loading, which replaces the list and does not append to it.
    m.AddItem(QStringLiteral("alt"));
    // The empty line and the entity check that blank lines and markup come back exactly as they
    // went in.
    const QStringList zeilen{QStringLiteral("<b>eins</b>"), QString(), QStringLiteral("drei &amp; vier")};
    m.Items()->LoadFromStrings(zeilen, msHTML);
    QCOMPARE(m.Items()->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(m.Items()->Items(i)->Style(), msHTML);
        QCOMPARE(m.Items()->Items(i)->Alignment(), maCenter);
    }
    // Both are moved off their defaults, so copying them along would be noticed further down.
    m.Items()->Items(0)->setAlignment(maLeftOrTop);
    m.Items()->Items(0)->setTag(7);
    // The target list starts out filled to show that saving replaces its content.
    QStringList gespeichert{QStringLiteral("bleibt nicht")};
    m.Items()->SaveToStrings(gespeichert);
    QCOMPARE(gespeichert, zeilen);

    // Assign copies text and style, not alignment or tag.
    TTestMarquee n;
    n.setItems(*m.Items());
    QCOMPARE(n.Items()->Count(), 3);
    QCOMPARE(n.Items()->Items(0)->Text(), zeilen.at(0));
    QCOMPARE(n.Items()->Items(0)->Style(), msHTML);
    QCOMPARE(n.Items()->Items(0)->Alignment(), maCenter);
    QCOMPARE(n.Items()->Items(0)->Tag(), 0);
}

void TstMarquee::linksAndClick()
{
    TTestMarquee m;
    m.show();
    m.resize(300, 30);
    TMarqueeItem *item = m.AddItem(QStringLiteral("Text <a href=\"https://example.org/\">Link</a> mehr"), msHTML);
    m.setActive(true);
    const QSize size = item->Size();
    // Ten ticks more than the item is wide bring all of it into view, with its end 10 pixels
    // inside the right edge.
    m.Ticks(size.width() + 10);
    QVERIFY(item->Links());
    QCOMPARE(item->Links()->Count(), 1);
    const QRect link = item->Links()->Rect(0);
    // The link rectangle is relative to the item, so the item's own position must be added. For an
    // item of 100 by 16 the offset is 110 and the position is 300 - 110 = 190 across and (30 - 16)
    // / 2 = 7 down.
    const QPoint itemPos(300 - m.NewestOffset, (30 - size.height()) / 2);
    const QPoint ueber = itemPos + link.center();
    QCOMPARE(m.LinkAtPoint(ueber), QStringLiteral("https://example.org/"));
    QCOMPARE(m.LinkAtPoint(itemPos + link.topLeft()), QStringLiteral("https://example.org/"));
    // The first column past the link no longer belongs to it, whereas its top left pixel does.
    QCOMPARE(m.LinkAtPoint(itemPos + QPoint(link.x() + link.width(), link.center().y())), QString());
    QCOMPARE(m.LinkAtPoint(itemPos + QPoint(1, link.center().y())), QString());

    QSignalSpy clicks(&m, &TRealTimeMarquee::OnClick);
    QTest::mouseMove(&m, ueber);
    QCOMPARE(m.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&m, Qt::LeftButton, {}, ueber);
    // A click on a link counts as an ordinary click as well.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(m.Opened, QStringList{QStringLiteral("https://example.org/")});

    // A click beside the link only clicks.
    QTest::mouseMove(&m, itemPos + QPoint(1, 2));
    QCOMPARE(m.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(&m, Qt::LeftButton, {}, itemPos + QPoint(1, 2));
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(m.Opened.size(), 1);

    // With a handler the link goes to it instead of the desktop.
    QSignalSpy links(&m, &TRealTimeMarquee::OnLink);
    // The connected spy is enough to count as a handler, so Opened keeps its single entry.
    QTest::mouseClick(&m, Qt::LeftButton, {}, ueber);
    QCOMPARE(links.count(), 1);
    QCOMPARE(links.at(0).at(0).toString(), QStringLiteral("https://example.org/"));
    QCOMPARE(m.Opened.size(), 1);
}

void TstMarquee::ownerDrawAndPictures()
{
    TTestMarquee m;
    m.show();
    TMarqueeItem *ohne = m.AddItem(QString(), msOwnerDraw);
    // Without a handler there is no picture and the item takes up no room.
    QCOMPARE(ohne->Size(), QSize(0, 0));

    TMarqueeItem *seen = nullptr;
    m.setOnDrawItem([&seen](TRealTimeMarquee *, TMarqueeItem *aItem, QImage &aBitmap) {
        seen = aItem;
        aBitmap = QImage(30, 10, QImage::Format_RGB32);
        aBitmap.fill(Qt::red);
    });
    TMarqueeItem *mit = m.AddItem(QStringLiteral("o"), msOwnerDraw);
    // The item takes its size from the image the handler leaves behind.
    QCOMPARE(mit->Size(), QSize(30, 10));
    QCOMPARE(seen, mit);

    // Pictures of HTML items are fetched once per marquee, whatever the case of the URI.
    QStringList gefragt;
    m.setOnImage([&gefragt](TRealTimeMarquee *, const QString &aURI, QImage &aImage) {
        gefragt << aURI;
        aImage = QImage(16, 12, QImage::Format_RGB32);
    });
    TMarqueeItem *a = m.AddItem(QStringLiteral("<img src=\"Bild.png\"/>"), msHTML);
    TMarqueeItem *b = m.AddItem(QStringLiteral("<img src=\"bild.PNG\" vspace=\"1\"/>"), msHTML);
    TMarqueeItem *fehlt = m.AddItem(QStringLiteral("<img src=\"/gibt/es/nicht.png\"/>"), msHTML);
    QCOMPARE(a->Size().height(), 12);
    // The picture is 12 high, and vspace adds 1 above and 1 below.
    QCOMPARE(b->Size().height(), 14);
    // The second spelling found the picture already fetched. The third item has not been asked for
    // its size yet, so its address is not in the list either.
    QCOMPARE(gefragt, QStringList{QStringLiteral("Bild.png")});
    // Removed before the third item is measured; a picture that cannot be found then counts as
    // height 0.
    m.setOnImage(nullptr);
    QCOMPARE(fehlt->Size().height(), 0);
}

void TstMarquee::busyLockDropsTick()
{
    TTestMarquee m;
    m.show();
    m.AddItem(QStringLiteral("x"));
    m.setActive(true);
    m.Tick();
    QCOMPARE(m.NewestOffset, 1);
    const int vorher = m.SkippedTicks();
    m.Lock();
    // The tick needs its own thread, as the thread holding the lock would be let through. It must
    // give up at once: if it waited for the lock, join() would hang, since the lock is released
    // only afterwards.
    std::thread t([&m] { m.Tick(); });
    t.join();
    m.Unlock();
    QCOMPARE(m.NewestOffset, 1);
    QCOMPARE(m.SkippedTicks(), vorher + 1);
    std::thread t2([&m] { m.Tick(); });
    t2.join();
    // The dropped tick is not made up for, so the offset is 2 and not 3.
    QCOMPARE(m.NewestOffset, 2);
}

void TstMarquee::invalidFrameIsRepaintedWhole()
{
    TTestMarquee m;
    m.show();
    m.resize(200, 20);
    m.AddItem(QStringLiteral("WWW"));
    m.setActive(true);
    m.Ticks(30);
    QImage bild = m.grab().toImage();
    QCOMPARE(bild.pixel(0, 0), qRgb(255, 255, 255));
    // Scrolling ticks repaint only the entering strip ...
    m.setColor(clYellow);
    QCOMPARE(m.ColorRGB(), TColor(clYellow));
    // ... but a tick after an invalidation repaints the whole band.
    m.Tick();
    bild = m.grab().toImage();
    // After 31 ticks the item has not come near the left edge, so yellow here can only come from a
    // repaint of the whole band.
    QCOMPARE(bild.pixel(0, 0), qRgb(255, 255, 0));
    QCOMPARE(bild.pixel(199, 19), qRgb(255, 255, 0));
    QVERIFY(!DarkLines(bild, Qt::Horizontal).empty()); // the item is drawn again
}

void TstMarquee::longAndManyItems()
{
    TTestMarquee m;
    m.show();
    m.resize(400, 30);
    QStringList viele;
    for (int i = 0; i < 1000; ++i)
        viele << QStringLiteral("<b>Zeile</b> %1").arg(i);
    m.Items()->LoadFromStrings(viele, msHTML);
    m.setSpacing(0);
    m.setActive(true);
    m.Ticks(2000);
    // Without gaps the items follow closely, yet 2000 ticks are far too few to get through 1000 of
    // them, so no loop may be counted.
    QVERIFY(m.NewestIndex > 10);
    QCOMPARE(m.LoopCount(), 0);

    QString lang;
    for (int i = 0; i < 10000; ++i)
        lang += QStringLiteral("<b>x</b>y&a");
    // The piece is 11 characters long, times 10000.
    QCOMPARE(lang.size(), 110000);
    m.Items()->LoadFromStrings({lang, QString(u'w').repeated(100000)}, msHTML);
    // Starts the run anew, so that the offset below counts from the first of the new items.
    m.Reset();
    m.Ticks(50);
    // The long line must be laid out in full and not cut to the window.
    QVERIFY(m.Items()->Items(0)->Size().width() > 10000);
    QCOMPARE(m.NewestOffset, 50);
}

void TstMarquee::threadTimerStopsFromItsCallback()
{
    TThreadTimer timer;
    // Counted on the timer's thread and polled here, hence atomic.
    std::atomic<int> calls{0};
    QThread *caller = nullptr;
    timer.Start(1, 1, [&] {
        // Written before the atomic increment, so this thread sees the pointer once it has read
        // the 5.
        caller = QThread::currentThread();
        // Stop is called on the timer's own thread here, so it must not wait for that thread to
        // end.
        if (++calls == 5)
            timer.Stop();
    });
    QTRY_COMPARE(calls.load(), 5);
    // Thirty periods of waiting would reveal a call made after the stop.
    QTest::qWait(30);
    QCOMPARE(calls.load(), 5);
    QVERIFY(caller != QThread::currentThread());

    // Started again after stopping itself; stopped from outside it ends at once.
    timer.Start(1, 1, [&] { ++calls; });
    QTRY_VERIFY(calls.load() > 8);
    timer.Stop();
    // Read right after Stop() returns; a callback still under way at this point would spoil the
    // comparison below.
    const int danach = calls.load();
    QTest::qWait(30);
    QCOMPARE(calls.load(), danach);
}

void TstMarquee::realTimerRunsOneLoop()
{
    TRealTimeMarquee m;
    m.show();
    // The narrow window keeps the loop short: two gaps of 40 and a way out of 40, plus the widths
    // of three letters.
    m.resize(40, 20);
    m.setInterval(1);
    for (const char *text : {"a", "b", "c"}) {
        TMarqueeItem *item = m.Items()->Add();
        item->setText(QString::fromLatin1(text));
    }
    m.setNumLoops(1);
    QThread *wrapThread = nullptr;
    // Here the connection is automatic and delivers on this object's thread, as in ordinary use.
    connect(&m, &TRealTimeMarquee::OnWrap, this, [&wrapThread] { wrapThread = QThread::currentThread(); });
    QSignalSpy wrapSpy(&m, &TRealTimeMarquee::OnWrap);
    m.setActive(true);
    QVERIFY(m.TimerRunning());
    // The 20 seconds are an upper limit; the wait ends as soon as the signal arrives.
    QTRY_COMPARE_WITH_TIMEOUT(wrapSpy.count(), 1, 20000);
    QCOMPARE(wrapThread, QThread::currentThread());
    QVERIFY(!m.Active());
    QVERIFY(!m.TimerRunning());
    QCOMPARE(m.LoopCount(), 0);
    QCOMPARE(m.VisibleCount(), 0);
}

QTEST_MAIN(TstMarquee)
#include "tst_marquee.moc"
