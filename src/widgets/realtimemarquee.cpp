/*
 * Scrolls a row or column of prepared item bitmaps through a widget. A timer thread calls Tick,
 * which moves the offsets, shifts the frame image by one step, paints the uncovered strip and
 * posts a repaint to the GUI thread, where paintEvent copies the frame. The recursive lock CS
 * guards items, offsets and frame; Tick merely tries it and drops the period when it is busy.
 * Items render their bitmaps on first need and discard them when text, style, font or colours
 * change. Recalculate rebuilds the visible range after such changes.
 */
#include "realtimemarquee.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QUrl>

#include <chrono>
#include <cstring>

namespace {

using TGuard = std::lock_guard<std::recursive_mutex>;

// With 100 pixels of space and an item of 40 the results are 0, 60 and 30. An item larger than the
// space gets a negative position when centred or aligned to the far side, so it is cut at the
// edge.
int AlignedPosition(int aSpace, int aSize, TMarqueeAlignment aAlignment)
{
    switch (aAlignment) {
    case maLeftOrTop: return 0;
    case maRightOrBottom: return aSpace - aSize;
    case maCenter: break;
    }
    return (aSpace - aSize) / 2;
}

// Holds the marquee's lock for its lifetime when there is a marquee.
class TMarqueeLock {
public:
    explicit TMarqueeLock(TRealTimeMarquee *aMarquee) : fMarquee(aMarquee)
    {
        if (fMarquee)
            fMarquee->Lock();
    }
    ~TMarqueeLock()
    {
        if (fMarquee)
            fMarquee->Unlock();
    }
    TMarqueeLock(const TMarqueeLock &) = delete;
    TMarqueeLock &operator=(const TMarqueeLock &) = delete;

private:
    TRealTimeMarquee *fMarquee;
};

// False without an application object, so callers then take the queued path.
bool IsGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

// ---------------------------------------------------------------------------
// Timer thread

TThreadTimer::~TThreadTimer()
{
    Stop();
    JoinOld();
}

// Joining itself would deadlock a thread, so a thread that restarts the timer from its own
// callback is detached instead. Afterwards fThread is free to take a new thread.
void TThreadTimer::JoinOld()
{
    if (!fThread.joinable())
        return;
    if (fThread.get_id() == std::this_thread::get_id())
        fThread.detach(); // stopped from its own callback: it ends by itself
    else
        fThread.join();
}

// The old thread is ended before the new one starts. Clearing fStop could revive an old thread
// that is still inside its callback, so each start also gets a new generation: if the running
// thread holds 2, Stop makes it 3 and this function 4, and the old loop ends although fStop is
// false again.
void TThreadTimer::Start(int aInterval, int /*aResolution*/, std::function<void()> aCallback)
{
    Stop();
    JoinOld();
    quint64 generation;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fStop = false;
        generation = ++fGeneration;
    }
    fThread = std::thread(&TThreadTimer::Run, this, aInterval, generation, std::move(aCallback));
}

// Called from another thread, it returns after a running callback has finished. The marquee calls
// it with CS held, which works because Tick never waits for CS.
void TThreadTimer::Stop()
{
    bool vomTimer;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fStop = true;
        ++fGeneration;
        vomTimer = fRunning == std::this_thread::get_id();
    }
    fWake.notify_all();
    // From its own callback the thread ends by itself once the callback returns;
    // only the owner touches the thread object.
    if (!vomTimer)
        JoinOld();
}

// Due times lie on a fixed grid that starts at the first one, so the time the callback takes does
// not add up as drift. aInterval has to be above 0, as the period is a divisor below.
void TThreadTimer::Run(int aInterval, quint64 aGeneration, std::function<void()> aCallback)
{
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::milliseconds(aInterval);
    auto next = Clock::now() + period;
    std::unique_lock<std::mutex> lock(fMutex);
    fRunning = std::this_thread::get_id();
    const auto beendet = [this, aGeneration] { return fStop || fGeneration != aGeneration; };
    while (!beendet()) {
        // True means the end condition holds; a timeout returns false and leads to the callback.
        if (fWake.wait_until(lock, next, beendet))
            break;
        // The callback runs unlocked, because it may itself call Stop, which takes fMutex.
        lock.unlock();
        aCallback();
        lock.lock();
        next += period;
        const auto now = Clock::now();
        // With period 10, next at 40 and now at 57, two periods (40 and 50) are counted as missed
        // and the next one is due at 60.
        if (next <= now) {
            // Late: periods that already passed are dropped, not caught up.
            const auto missed = (now - next) / period + 1;
            fMissed += int(missed);
            next += missed * period;
        }
    }
}

// ---------------------------------------------------------------------------
// Items

TMarqueeItem::TMarqueeItem(TMarqueeCollection *aCollection) : fCollection(aCollection) {}

TMarqueeItem::~TMarqueeItem() = default;

TRealTimeMarquee *TMarqueeItem::Marquee() const { return fCollection ? fCollection->Marquee() : nullptr; }

int TMarqueeItem::Index() const { return fCollection ? fCollection->IndexOf(this) : -1; }

bool TMarqueeItem::Showing() const
{
    TRealTimeMarquee *m = Marquee();
    return m && m->ItemShowing(Index());
}

void TMarqueeItem::Changed()
{
    if (fCollection)
        fCollection->Changed(this);
}

// The lock covers the text, the discarded bitmap and the notice together, so no tick draws the new
// text's item with the old bitmap. An equal text returns early and keeps the bitmap.
void TMarqueeItem::setText(const QString &aText)
{
    if (aText == fText)
        return;
    TMarqueeLock lock(Marquee());
    fText = aText;
    Unprepare();
    Changed();
}

void TMarqueeItem::setStyle(TMarqueeStyle aStyle)
{
    if (aStyle == fStyle)
        return;
    TMarqueeLock lock(Marquee());
    fStyle = aStyle;
    Unprepare();
    Changed();
}

void TMarqueeItem::setAlignment(TMarqueeAlignment aAlignment)
{
    if (aAlignment == fAlignment)
        return;
    TMarqueeLock lock(Marquee());
    fAlignment = aAlignment;
    // Wrapped lines of vertical scrolling are aligned inside the bitmap.
    if (Marquee() && Marquee()->Orientation() == moVertical)
        Unprepare();
    Changed();
}

void TMarqueeItem::Assign(const TMarqueeItem &aSource)
{
    TMarqueeLock lock(Marquee());
    setText(aSource.Text());
    setStyle(aSource.Style());
}

QString TMarqueeItem::GetDisplayName() const
{
    return fText.isEmpty() ? QStringLiteral("TMarqueeItem") : fText;
}

// Renders the item if needed, because the size is known only after preparation. That can be costly
// and can call the image or draw handlers.
QSize TMarqueeItem::Size()
{
    if (!fPrepared)
        Prepare();
    return fSize;
}

// The item's length along the scroll direction; all offset arithmetic of the marquee uses this
// value.
int TMarqueeItem::ScrollExtent()
{
    const QSize size = Size();
    TRealTimeMarquee *m = Marquee();
    return m && m->Orientation() == moVertical ? size.height() : size.width();
}

// Takes CS first and the bitmap lock second; keep that order wherever both are needed. The item is
// rendered again at the next Size or DrawAt.
void TMarqueeItem::Unprepare()
{
    TMarqueeLock lock(Marquee());
    if (!fPrepared)
        return;
    fPrepared = false;
    if (fLinks)
        fLinks->Clear();
    std::lock_guard<std::mutex> bitmapLock(fBitmapLock);
    fBitmap = QImage();
    fSize = QSize(0, 0);
}

// fBitmapLock is a plain, non-recursive mutex and stays held while the image and draw handlers
// run, so a handler must not draw this item or ask for its Size.
void TMarqueeItem::Prepare()
{
    if (fLinks)
        fLinks->Clear();
    {
        std::lock_guard<std::mutex> bitmapLock(fBitmapLock);
        switch (fStyle) {
        case msText: PrepareText(); break;
        case msHTML: PrepareHTML(); break;
        case msOwnerDraw: PrepareOwnerDraw(); break;
        }
    }
    fPrepared = true;
}

// Renders plain text with one average character width of extra room, split between both sides.
// Vertical scrolling wraps the text to the client width, horizontal scrolling keeps it on one
// line.
void TMarqueeItem::PrepareText()
{
    TRealTimeMarquee *m = Marquee();
    if (!m)
        return;
    const bool vertical = m->Orientation() == moVertical;
    const QFont font = TCanvasFont::FromQFont(m->ItemFont(), m->FontColorRGB()).QtFont();
    const QFontMetrics fm(font);
    const int a = fm.averageCharWidth();

    int flags = Qt::TextExpandTabs;
    if (vertical) {
        flags |= Qt::TextWordWrap;
        switch (fAlignment) {
        case maLeftOrTop: flags |= Qt::AlignLeft; break;
        case maRightOrBottom: flags |= Qt::AlignRight; break;
        case maCenter: flags |= Qt::AlignHCenter; break;
        }
    } else {
        flags |= Qt::AlignHCenter | Qt::TextSingleLine;
    }
    QSize text;
    if (vertical) {
        // The tall rectangle leaves the height practically unlimited. For a client width of 200
        // and a character width of 7 the text wraps at 193, so the bitmap with its margin still
        // fits in 200.
        const int wrapWidth = qMax(1, m->ClientSize().width() - a);
        text = fm.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), flags, fText).size();
    } else {
        text = fm.size(flags, fText);
    }
    fSize = QSize(text.width() + a, text.height());
    fBitmap = QImage(fSize, QImage::Format_RGB32);
    // fSize stays set, so an item whose bitmap could not be created still takes its room but draws
    // nothing.
    if (fBitmap.isNull())
        return;
    fBitmap.fill(ColorToQColor(m->ColorRGB()));
    QPainter painter(&fBitmap);
    painter.setFont(font);
    painter.setPen(ColorToQColor(m->FontColorRGB()));
    // Under right-to-left layout Qt swaps left and right alignment by itself.
    painter.setLayoutDirection(m->RightToLeftLayout() ? Qt::RightToLeft : Qt::LeftToRight);
    // For a text 60 wide and a = 7 the bitmap is 67 wide; drawing starts at 3 with 61 pixels of
    // room, so integer halving never makes the rectangle narrower than the text.
    painter.drawText(QRect(a / 2, 0, fSize.width() - 2 * (a / 2), fSize.height()), flags, fText);
}

// Lays the document out twice: once without a painter to learn its size, then into a bitmap of
// that size. Both canvases start from the same state, otherwise the measured size would not match
// the drawing.
void TMarqueeItem::PrepareHTML()
{
    TRealTimeMarquee *m = Marquee();
    if (!m)
        return;
    if (!fLinks)
        fLinks = std::make_unique<TSimpleLinks>();
    // A partly parsed text is shown as far as it was read.
    TSimpleHTML doc(fText);
    doc.setOnAdvanceGetImage([m](TSimpleHTML *, const QString &aURI) { return m->DoImage(aURI); });

    TCanvasState state;
    state.Font = TCanvasFont::FromQFont(m->ItemFont(), m->FontColorRGB());
    state.Brush.Color = m->ColorRGB();
    state.Brush.Style = TBrushStyle::Solid;

    TSimpleCanvas measure;
    measure.State = state;
    const QSize docSize = doc.Extend(measure);
    const int a = measure.AverageCharWidth();
    fSize = QSize(docSize.width() + a, docSize.height());
    fBitmap = QImage(fSize, QImage::Format_RGB32);
    if (fBitmap.isNull())
        return;
    fBitmap.fill(ColorToQColor(state.Brush.Color));
    QPainter painter(&fBitmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    TSimpleCanvas canvas(&painter);
    canvas.State = state;
    canvas.setRightToLeft(m->RightToLeftLayout());
    const QRect inner(a / 2, 0, fSize.width() - 2 * (a / 2), fSize.height());
    doc.Draw(canvas, inner);
    // Uses the rectangle of the drawing, so link areas are relative to the bitmap, which is what
    // LinkAt expects.
    doc.CollectLinks(canvas, inner, *fLinks);
}

// The handler supplies the bitmap and thereby the size. Without a handler or a bitmap the item is
// 0 x 0 and contributes nothing but its gap.
void TMarqueeItem::PrepareOwnerDraw()
{
    TRealTimeMarquee *m = Marquee();
    fBitmap = QImage();
    if (m)
        m->DoDrawItem(this, fBitmap);
    fSize = fBitmap.isNull() ? QSize(0, 0) : fBitmap.size();
}

// Copies just the part inside aVisible. An item 100 wide at aX = -30 in a visible area starting at
// 0 is drawn at 0 with 70 pixels, taken from bitmap column 30 on.
void TMarqueeItem::DrawAt(QPainter &aPainter, int aX, int aY, const QRect &aVisible)
{
    if (!fPrepared)
        Prepare();
    const QRect target = QRect(QPoint(aX, aY), fSize) & aVisible;
    if (target.isEmpty())
        return;
    std::lock_guard<std::mutex> bitmapLock(fBitmapLock);
    if (!fBitmap.isNull())
        aPainter.drawImage(target.topLeft(), fBitmap, target.translated(-aX, -aY));
}

// Coordinates are relative to the item's bitmap. An unprepared item reports no link rather than
// being rendered for the question.
QString TMarqueeItem::LinkAt(int aX, int aY) const
{
    if (!fPrepared || fStyle != msHTML || !fLinks)
        return QString();
    const int i = fLinks->IndexOfLinkAt(aX, aY);
    return i >= 0 ? fLinks->Link(i) : QString();
}

// ---------------------------------------------------------------------------
// Collection

TMarqueeCollection::TMarqueeCollection(TRealTimeMarquee *aMarquee) : fMarquee(aMarquee) {}

TMarqueeCollection::~TMarqueeCollection() = default;

int TMarqueeCollection::IndexOf(const TMarqueeItem *aItem) const
{
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i].get() == aItem)
            return int(i);
    return -1;
}

// Held back between BeginUpdate and EndUpdate, which then reports the whole batch once with a null
// item.
void TMarqueeCollection::Changed(TMarqueeItem *aItem)
{
    if (fUpdateCount == 0)
        Update(aItem);
}

void TMarqueeCollection::Update(TMarqueeItem *aItem)
{
    if (fMarquee)
        fMarquee->ItemChanged(aItem);
}

TMarqueeItem *TMarqueeCollection::Add() { return Insert(Count()); }

// The index is limited to the valid range, so 99 in a collection of three appends at 3. The
// collection owns the item; the returned pointer ends with Delete, Clear or a reload.
TMarqueeItem *TMarqueeCollection::Insert(int aIndex)
{
    TMarqueeLock lock(fMarquee);
    aIndex = qBound(0, aIndex, Count());
    fItems.insert(fItems.begin() + aIndex, std::make_unique<TMarqueeItem>(this));
    Changed(nullptr);
    return fItems[size_t(aIndex)].get();
}

void TMarqueeCollection::Delete(int aIndex)
{
    TMarqueeLock lock(fMarquee);
    if (aIndex < 0 || aIndex >= Count())
        return;
    fItems.erase(fItems.begin() + aIndex);
    Changed(nullptr);
}

void TMarqueeCollection::Clear()
{
    TMarqueeLock lock(fMarquee);
    fItems.clear();
    Changed(nullptr);
}

// Keeps the marquee locked until EndUpdate, so both have to run on the same thread and in pairs.
// Ticks in between are dropped, and pairs may be nested.
void TMarqueeCollection::BeginUpdate()
{
    if (fMarquee)
        fMarquee->Lock();
    ++fUpdateCount;
}

void TMarqueeCollection::EndUpdate()
{
    // Counted down before the notice, as Changed stays silent above 0; in a nested pair only the
    // outermost call reports. The lock is released last, so the range is recalculated before the
    // next tick.
    --fUpdateCount;
    Changed(nullptr);
    if (fMarquee)
        fMarquee->Unlock();
}

void TMarqueeCollection::Assign(const TMarqueeCollection &aSource)
{
    // Clearing the items below would empty the source as well.
    if (&aSource == this)
        return;
    BeginUpdate();
    fItems.clear();
    for (const auto &source : aSource.fItems)
        Add()->Assign(*source);
    EndUpdate();
}

void TMarqueeCollection::LoadFromStrings(const QStringList &aStrings, TMarqueeTextStyle aTextStyle)
{
    BeginUpdate();
    fItems.clear();
    for (const QString &line : aStrings) {
        TMarqueeItem *item = Add();
        item->setText(line);
        item->setStyle(aTextStyle);
    }
    EndUpdate();
}

void TMarqueeCollection::SaveToStrings(QStringList &aStrings) const
{
    aStrings.clear();
    for (const auto &item : fItems)
        aStrings << item->Text();
}

void TMarqueeCollection::UnprepareAll()
{
    TMarqueeLock lock(fMarquee);
    for (const auto &item : fItems)
        item->Unprepare();
}

// ---------------------------------------------------------------------------
// The control

TRealTimeMarquee::TRealTimeMarquee(QWidget *aOwner)
    : QWidget(aOwner),
      fItems(std::make_unique<TMarqueeCollection>(this)),
      fImages(std::make_unique<TImageCache>()),
      fTimer(std::make_unique<TThreadTimer>())
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the frame covers everything: no erase
    setMouseTracking(true);
    resize(200, 20);
    fClientSize = size();
    // Font, size, direction, enabled state and resolved colours are copied into fields, because
    // the timer thread renders from them and must not query the widget.
    fItemFont = font();
    fRightToLeft = layoutDirection() == Qt::RightToLeft;
    fEnabled = isEnabled();
    fColorRGB = ColorToRGB(fColor);
    fFontColorRGB = ColorToRGB(fFontColor);
    UpdateGaps();
    setInterval(10);
}

TRealTimeMarquee::~TRealTimeMarquee()
{
    {
        TGuard guard(CS);
        StopTimer();
    }
    // The timer goes first, while the lock and the items used by its callback still exist.
    fTimer.reset();
}

// Adds two kinds of loss: ticks that found the lock busy and periods that the timer itself let
// pass.
int TRealTimeMarquee::SkippedTicks() const { return fSkippedTicks.load() + (fTimer ? fTimer->MissedPeriods() : 0); }

int TRealTimeMarquee::Extent() const
{
    return fOrientation == moVertical ? fClientSize.height() : fClientSize.width();
}

// Both gaps derive from the client extent, so this has to follow each change of size, orientation
// or spacing and precede Recalculate.
void TRealTimeMarquee::UpdateGaps()
{
    fGapBetweenItems = ScaleRounded(Extent(), fSpacing);
    fGapBetweenLoops = ScaleRounded(Extent(), fLoopSpacing);
}

// The neighbour behind item 0 is the last item of the previous loop, hence the loop gap there.
int TRealTimeMarquee::GapAfter(int aNewerIndex) const
{
    return aNewerIndex == 0 ? fGapBetweenLoops : fGapBetweenItems;
}

void TRealTimeMarquee::setActive(bool aActive)
{
    if (aActive == fActive.load())
        return;
    TGuard guard(CS);
    fActive = aActive;
    UpdateTimer();
}

void TRealTimeMarquee::setInterval(int aInterval)
{
    const int minimum = fTimer ? fTimer->PeriodMin() : 1;
    const int maximum = fTimer ? fTimer->PeriodMax() : 1000000;
    aInterval = qBound(minimum, aInterval, maximum);
    if (aInterval == fInterval)
        return;
    TGuard guard(CS);
    // A running timer keeps its interval, so it is stopped here and started again by UpdateTimer.
    StopTimer();
    fInterval = aInterval;
    // A tenth of the interval, but not below the timer's minimum: 200 gives 20.
    fResolution = qMax(fInterval / 10, minimum);
    UpdateTimer();
}

void TRealTimeMarquee::setStep(int aStep)
{
    aStep = qBound(1, aStep, 255);
    if (aStep == fStep)
        return;
    TGuard guard(CS);
    fStep = aStep;
}

void TRealTimeMarquee::setSpacing(TPercent aSpacing) { SetPercent(fSpacing, aSpacing); }

void TRealTimeMarquee::setLoopSpacing(TPercent aLoopSpacing) { SetPercent(fLoopSpacing, aLoopSpacing); }

void TRealTimeMarquee::SetPercent(TPercent &aField, TPercent aValue)
{
    aValue = qBound(0, aValue, 100);
    if (aValue == aField)
        return;
    TGuard guard(CS);
    aField = aValue;
    UpdateGaps();
    // A count of 0 means that nothing has scrolled in yet, so there is no range to adjust.
    if (fVisibleCount != 0) {
        Recalculate();
        Invalidate();
    }
}

void TRealTimeMarquee::setOrientation(TMarqueeOrientation aOrientation)
{
    if (aOrientation == fOrientation)
        return;
    TGuard guard(CS);
    fOrientation = aOrientation;
    UpdateGaps();
    Reset();
}

void TRealTimeMarquee::setColor(TColor aColor)
{
    if (aColor == fColor)
        return;
    TGuard guard(CS);
    fColor = aColor;
    // The given colour is kept beside its resolved value, so that changeEvent can resolve it again
    // after a palette change. The background is part of each bitmap, which is why all of them are
    // discarded.
    fColorRGB = ColorToRGB(aColor);
    UnprepareAndRecalculate();
}

void TRealTimeMarquee::setFontColor(TColor aColor)
{
    if (aColor == fFontColor)
        return;
    TGuard guard(CS);
    fFontColor = aColor;
    fFontColorRGB = ColorToRGB(aColor);
    UnprepareAndRecalculate();
}

// Recalculate counts prepared items only. With all bitmaps gone it falls back to the first item as
// the single visible one, keeping the newest offset.
void TRealTimeMarquee::UnprepareAndRecalculate()
{
    TGuard guard(CS);
    fItems->UnprepareAll();
    Recalculate();
    Invalidate();
}

void TRealTimeMarquee::setTimer(std::unique_ptr<TMarqueeTimer> aTimer)
{
    TGuard guard(CS);
    StopTimer();
    fTimer = std::move(aTimer);
    UpdateTimer();
}

void TRealTimeMarquee::BeginLoading()
{
    TGuard guard(CS);
    fLoading = true;
    StopTimer();
}

void TRealTimeMarquee::Loaded()
{
    TGuard guard(CS);
    fLoading = false;
    UpdateTimer();
}

// The one place that weighs the running conditions; call it after changing any of them. Repeated
// calls do no harm, since StartTimer and StopTimer return when TimerID already shows the wanted
// state.
void TRealTimeMarquee::UpdateTimer()
{
    TGuard guard(CS);
    if (fActive && !fLoading && fWindowShown && fItems->Count() > 0)
        StartTimer();
    else
        StopTimer();
}

void TRealTimeMarquee::StartTimer()
{
    TGuard guard(CS);
    if (TimerID != 0 || !fWindowShown || fLoading || !fTimer)
        return;
    // Linux timers need no raised system resolution; the value is kept for the timer.
    fTimer->Start(fInterval, fResolution, [this] { Tick(); });
    TimerID = ++fNextTimerID;
}

// Stop may wait here for the timer thread while CS is held. A blocking lock at the start of Tick
// would therefore deadlock.
void TRealTimeMarquee::StopTimer()
{
    TGuard guard(CS);
    if (TimerID == 0)
        return;
    if (fTimer)
        fTimer->Stop();
    TimerID = 0;
}

// With a visible count of 0 the next tick begins a new first loop with item 0 at the entry edge.
void TRealTimeMarquee::Reset()
{
    TGuard guard(CS);
    fItems->UnprepareAll();
    fVisibleCount = 0;
    LoopsStarted = 0;
    LoopsEnded = 0;
    Invalidate();
}

// Marks the whole frame for painting; callable from both threads. update() belongs to the GUI
// thread, so another thread posts the call there. The cursor is checked again because a link may
// have moved under a resting mouse.
void TRealTimeMarquee::Invalidate()
{
    {
        TGuard guard(CS);
        fFrameInvalid = true;
    }
    if (IsGuiThread()) {
        update();
        if (fMouseIsInside && fEnabled)
            QMetaObject::invokeMethod(this, [this] { CheckCursor(mapFromGlobal(QCursor::pos())); }, Qt::QueuedConnection);
    } else {
        QMetaObject::invokeMethod(this, [this] { Invalidate(); }, Qt::QueuedConnection);
    }
}

// The visible range may wrap: of five items with oldest 3 and newest 1, items 3, 4, 0 and 1 are
// showing and 2 is not.
bool TRealTimeMarquee::ItemShowing(int aIndex) const
{
    if (fVisibleCount == 0 || aIndex < 0)
        return false;
    // More places than items, so some appear twice and the indexes alone mislead: two items in
    // three places can have 0 as both oldest and newest.
    if (fItems->Count() < fVisibleCount)
        return true;
    if (NewestIndex < OldestIndex)
        return aIndex >= OldestIndex || aIndex <= NewestIndex;
    return OldestIndex <= aIndex && aIndex <= NewestIndex;
}

// A null item stands for a change of the collection, which can alter the range and whether the
// timer should run. A single item needs a new frame only while it is showing.
void TRealTimeMarquee::ItemChanged(TMarqueeItem *aItem)
{
    TGuard guard(CS);
    if (!aItem) {
        if (fVisibleCount != 0) {
            Recalculate();
            Invalidate();
        }
        UpdateTimer();
    } else if (aItem->Showing()) {
        Invalidate();
    }
}

void TRealTimeMarquee::Recalculate()
{
    TGuard guard(CS);
    if (fVisibleCount == 0)
        return;
    fVisibleCount = 0;
    const int n = fItems->Count();
    if (n == 0)
        return;
    NewestIndex = qBound(0, NewestIndex, n - 1);
    while (NewestIndex > 0 && !fItems->Items(NewestIndex)->Prepared())
        --NewestIndex;

    // Walk back from the newest item while the older ones still reach into the
    // client extent; never back past the start of the first loop.
    const int e = Extent();
    // The walk may step from item 0 back to the last item once for each loop begun after the
    // first.
    int crossings = qMax(0, LoopsStarted - 1);
    int index = NewestIndex;
    int offset = NewestOffset;
    fVisibleCount = 1;
    OldestIndex = index;
    OldestOffset = offset;
    while (fVisibleCount < n * (crossings + 1)) {
        int older = index - 1;
        if (index == 0) {
            if (crossings == 0)
                break;
            older = n - 1;
        }
        TMarqueeItem *item = fItems->Items(older);
        if (!item->Prepared())
            break;
        const int gap = GapAfter(index);
        // The older item has left once its offset reaches the extent plus its own.
        if (offset + gap >= e)
            break;
        if (index == 0)
            --crossings;
        // An offset is the distance from the entry edge to the item's leading edge. With extent
        // 200, newest offset 80 and gap 20, an older item of 60 gets 160 and the next one of 50
        // gets 230; 230 + 20 is beyond 200, so the walk ends there.
        offset += item->ScrollExtent() + gap;
        index = older;
        ++fVisibleCount;
        OldestIndex = index;
        OldestOffset = offset;
    }
}

// Visits the visible items from newest to oldest and hands over position and the edge where the
// next older item begins; the visitor returns false to stop. At width 200 and newest offset 80 an
// item sits at x = 120; after a gap of 20 an older one 60 wide sits at 40. Right-to-left mirrors
// this, vertical does the same with y.
template <typename F> void TRealTimeMarquee::WalkItems(F aVisit)
{
    const int n = fItems->Count();
    if (fVisibleCount == 0 || n == 0 || NewestIndex < 0 || NewestIndex >= n)
        return;
    const int w = fClientSize.width(), h = fClientSize.height();
    int index = NewestIndex;
    TMarqueeItem *item = fItems->Items(index);
    if (fOrientation == moVertical) {
        int y = h - NewestOffset;
        for (int k = 0; k < fVisibleCount; ++k) {
            const QSize size = item->Size();
            const int x = AlignedPosition(w, size.width(), item->Alignment());
            if (!aVisit(item, x, y, y - GapAfter(index)))
                return;
            if (k + 1 >= fVisibleCount)
                return;
            y -= GapAfter(index);
            index = index == 0 ? n - 1 : index - 1;
            item = fItems->Items(index);
            y -= item->Size().height();
        }
    } else if (fRightToLeft) {
        int x = NewestOffset - item->Size().width();
        for (int k = 0; k < fVisibleCount; ++k) {
            const QSize size = item->Size();
            const int y = AlignedPosition(h, size.height(), item->Alignment());
            const int next = x + size.width() + GapAfter(index);
            if (!aVisit(item, x, y, next))
                return;
            if (k + 1 >= fVisibleCount)
                return;
            x = next;
            index = index == 0 ? n - 1 : index - 1;
            item = fItems->Items(index);
        }
    } else {
        int x = w - NewestOffset;
        for (int k = 0; k < fVisibleCount; ++k) {
            const QSize size = item->Size();
            const int y = AlignedPosition(h, size.height(), item->Alignment());
            if (!aVisit(item, x, y, x - GapAfter(index)))
                return;
            // Leaves before the step to the next item, whose Size call would render an item that
            // is not visible.
            if (k + 1 >= fVisibleCount)
                return;
            x -= GapAfter(index);
            index = index == 0 ? n - 1 : index - 1;
            item = fItems->Items(index);
            x -= item->Size().width();
        }
    }
}

// Fills the background first, which also colours the gaps, then draws until the next older item
// would lie outside aRect. For the narrow strip of a tick the walk thus ends early.
void TRealTimeMarquee::PaintItems(QPainter &aPainter, const QRect &aRect)
{
    aPainter.fillRect(aRect, ColorToQColor(fColorRGB));
    const bool vertical = fOrientation == moVertical;
    const bool rtl = !vertical && fRightToLeft;
    WalkItems([&](TMarqueeItem *aItem, int aX, int aY, int aNext) {
        aItem->DrawAt(aPainter, aX, aY, aRect);
        // aNext is the edge behind the gap towards the older item.
        if (vertical)
            return aNext >= aRect.top();
        if (rtl)
            return aNext <= aRect.x() + aRect.width();
        return aNext >= aRect.left();
    });
}

QString TRealTimeMarquee::LinkAtPoint(const QPoint &aPoint)
{
    TGuard guard(CS);
    QString link;
    WalkItems([&](TMarqueeItem *aItem, int aX, int aY, int) {
        link = aItem->LinkAt(aPoint.x() - aX, aPoint.y() - aY);
        return link.isEmpty();
    });
    return link;
}

// Runs on the timer thread. All state is changed under CS; whatever belongs to the GUI thread is
// posted after the lock is released.
void TRealTimeMarquee::Tick()
{
    if (!CS.try_lock()) {
        ++fSkippedTicks; // busy: this period is dropped
        return;
    }
    bool wrap = false;
    {
        std::lock_guard<std::recursive_mutex> guard(CS, std::adopt_lock);
        const int n = fItems->Count();
        // The timer may have been stopped between the wake-up and the lock.
        if (TimerID == 0 || n == 0)
            return;
        const int e = Extent();
        const int w = fClientSize.width(), h = fClientSize.height();
        if (fFrame.size() != fClientSize) {
            fFrame = QImage(fClientSize, QImage::Format_RGB32);
            fFrameInvalid = true;
        }

        // First tick after a reset, or after the last visible item has left: item 0 starts at the
        // entry edge and a new loop is counted.
        if (fVisibleCount == 0) {
            OldestIndex = NewestIndex = 0;
            OldestOffset = NewestOffset = 0;
            ++LoopsStarted;
            fVisibleCount = 1;
        }
        OldestOffset += fStep;
        NewestOffset += fStep;

        QRect repaint(0, 0, w, h);
        // All items move by the same step, so the old pixels are shifted and just the uncovered
        // strip is painted. With width 200 and step 2, 198 pixels of 4 bytes move per row and
        // columns 198 and 199 remain to be drawn. The ranges overlap, hence memmove. A step as
        // large as the frame shifts nothing, and the strip then covers it all.
        if (!fFrameInvalid && !fFrame.isNull()) {
            const int step = fStep;
            const qsizetype bpl = fFrame.bytesPerLine();
            uchar *bits = fFrame.bits();
            if (fOrientation == moVertical) {
                if (step < h)
                    std::memmove(bits, bits + step * bpl, size_t((h - step) * bpl));
                repaint = QRect(0, h - step, w, step);
            } else {
                const size_t bytes = size_t(qMax(0, w - step)) * 4;
                for (int y = 0; y < h && step < w; ++y) {
                    uchar *row = bits + y * bpl;
                    if (fRightToLeft)
                        std::memmove(row + step * 4, row, bytes);
                    else
                        std::memmove(row, row + step * 4, bytes);
                }
                repaint = fRightToLeft ? QRect(0, 0, step, h) : QRect(w - step, 0, step, h);
            }
        }
        // Cleared before items are rendered below, so an Invalidate from one of their handlers
        // still forces a full frame on the next tick.
        fFrameInvalid = false;

        // The oldest item leaves once it has passed the far edge.
        if (fVisibleCount > 0 && OldestIndex < n) {
            const int extent = fItems->Items(OldestIndex)->ScrollExtent();
            // With extent 200 an item of 50 has left at offset 250. Taking off its length and,
            // further down, the gap turns the value into the offset of the next newer item: 250 -
            // 50 - 20 = 180.
            if (OldestOffset >= e + extent) {
                OldestOffset -= extent;
                --fVisibleCount;
                ++OldestIndex;
                if (OldestIndex >= n) {
                    OldestIndex = 0;
                    wrap = true;
                    ++LoopsEnded;
                    if (fNumLoops != 0 && LoopsEnded >= fNumLoops) {
                        // Called on the timer thread itself, where Stop does not join. The
                        // counters return to 0 so that a later activation runs the full number of
                        // loops again.
                        setActive(false);
                        LoopsStarted = 0;
                        LoopsEnded = 0;
                    }
                }
                OldestOffset -= wrap ? fGapBetweenLoops : fGapBetweenItems;
            }
        }

        // The next item enters once the newest one and its gap are in.
        if (fActive && NewestIndex < n) {
            const bool last = NewestIndex == n - 1;
            const int gap = last ? fGapBetweenLoops : fGapBetweenItems;
            const int extent = fItems->Items(NewestIndex)->ScrollExtent();
            // For a length of 50 and a gap of 20 the next item enters at offset 70. An overshoot
            // is kept: at 72 it starts at 2, so the spacing stays exact for any step. After the
            // last item of the final loop none follows.
            if (NewestOffset >= gap + extent && (fNumLoops == 0 || LoopsStarted < fNumLoops || !last)) {
                NewestOffset -= extent + gap;
                ++NewestIndex;
                if (NewestIndex >= n) {
                    NewestIndex = 0;
                    ++LoopsStarted;
                }
                ++fVisibleCount;
            }
        }

        if (!fFrame.isNull()) {
            QPainter painter(&fFrame);
            PaintItems(painter, repaint);
        }
    }
    RequestShow();
    if (fMouseIsInside && fEnabled)
        QMetaObject::invokeMethod(this, [this] { CheckCursor(mapFromGlobal(QCursor::pos())); }, Qt::QueuedConnection);
    if (wrap)
        QMetaObject::invokeMethod(this, [this] { DoWrap(); }, Qt::QueuedConnection);
}

// At most one ShowFrame is queued at a time, so a slow GUI thread does not collect a backlog of
// repaints.
void TRealTimeMarquee::RequestShow()
{
    if (fShowRequested.exchange(true))
        return;
    QMetaObject::invokeMethod(this, [this] { ShowFrame(); }, Qt::QueuedConnection);
}

void TRealTimeMarquee::ShowFrame()
{
    // Reset before update(), so a frame finished from now on can request its own repaint.
    fShowRequested = false;
    update();
}

// Usually just copies the frame that Tick prepared; it paints the items itself when the size
// changed or the frame was marked invalid. Ticks during the copy are dropped.
void TRealTimeMarquee::paintEvent(QPaintEvent *)
{
    TGuard guard(CS);
    if (fFrame.size() != fClientSize) {
        fFrame = QImage(fClientSize, QImage::Format_RGB32);
        fFrameInvalid = true;
    }
    if (fFrame.isNull())
        return;
    if (fFrameInvalid) {
        QPainter framePainter(&fFrame);
        PaintItems(framePainter, fFrame.rect());
        fFrameInvalid = false;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, fFrame);
}

void TRealTimeMarquee::resizeEvent(QResizeEvent *aEvent)
{
    QWidget::resizeEvent(aEvent);
    TGuard guard(CS);
    fClientSize = size();
    if (fOrientation == moVertical)
        fItems->UnprepareAll(); // wrapped text depends on the width
    UpdateGaps();
    Recalculate();
    fFrameInvalid = true;
}

void TRealTimeMarquee::showEvent(QShowEvent *aEvent)
{
    QWidget::showEvent(aEvent);
    TGuard guard(CS);
    fWindowShown = true;
    fClientSize = size();
    UpdateGaps();
    fFrameInvalid = true;
    UpdateTimer();
}

// The offsets and the visible range are kept, so scrolling resumes at the same place when the
// widget is shown again.
void TRealTimeMarquee::hideEvent(QHideEvent *aEvent)
{
    {
        TGuard guard(CS);
        StopTimer();
        fWindowShown = false;
    }
    QWidget::hideEvent(aEvent);
}

void TRealTimeMarquee::changeEvent(QEvent *aEvent)
{
    QWidget::changeEvent(aEvent);
    switch (aEvent->type()) {
    case QEvent::FontChange: {
        TGuard guard(CS);
        fItemFont = font();
        UnprepareAndRecalculate();
        break;
    }
    case QEvent::LayoutDirectionChange: {
        TGuard guard(CS);
        fRightToLeft = layoutDirection() == Qt::RightToLeft;
        UnprepareAndRecalculate();
        break;
    }
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange: {
        TGuard guard(CS);
        const TColor color = ColorToRGB(fColor), fontColor = ColorToRGB(fFontColor);
        // Rendering everything again is worth it only if the palette change really altered one of
        // the resolved colours.
        if (color != fColorRGB || fontColor != fFontColorRGB) {
            fColorRGB = color;
            fFontColorRGB = fontColor;
            UnprepareAndRecalculate();
        }
        break;
    }
    case QEvent::EnabledChange:
        fEnabled = isEnabled();
        break;
    default:
        break;
    }
}

void TRealTimeMarquee::CheckCursor(const QPoint &aClientPos)
{
    // While the button is down the link found at the press is kept, even if the text scrolls on;
    // Click then follows that link.
    if (!isEnabled() || fPressed)
        return;
    fActiveLink = LinkAtPoint(aClientPos);
    if (fActiveLink.isEmpty())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

void TRealTimeMarquee::mouseMoveEvent(QMouseEvent *aEvent)
{
    CheckCursor(aEvent->position().toPoint());
    QWidget::mouseMoveEvent(aEvent);
}

void TRealTimeMarquee::mousePressEvent(QMouseEvent *aEvent)
{
    if (aEvent->button() == Qt::LeftButton) {
        // Has to come before fPressed is set, as CheckCursor returns early afterwards.
        CheckCursor(aEvent->position().toPoint());
        fPressed = true;
    }
    QWidget::mousePressEvent(aEvent);
}

void TRealTimeMarquee::mouseReleaseEvent(QMouseEvent *aEvent)
{
    const bool wasPressed = fPressed && aEvent->button() == Qt::LeftButton;
    if (aEvent->button() == Qt::LeftButton)
        fPressed = false;
    if (wasPressed && rect().contains(aEvent->position().toPoint()))
        Click();
    QWidget::mouseReleaseEvent(aEvent);
}

void TRealTimeMarquee::enterEvent(QEnterEvent *aEvent)
{
    fMouseIsInside = true;
    DoMouseEnter();
    QWidget::enterEvent(aEvent);
}

void TRealTimeMarquee::leaveEvent(QEvent *aEvent)
{
    fMouseIsInside = false;
    DoMouseLeave();
    QWidget::leaveEvent(aEvent);
}

void TRealTimeMarquee::Click()
{
    emit OnClick();
    if (!fActiveLink.isEmpty())
        DoLink(fActiveLink);
}

void TRealTimeMarquee::DoMouseEnter() { emit OnMouseEnter(); }

void TRealTimeMarquee::DoMouseLeave() { emit OnMouseLeave(); }

void TRealTimeMarquee::DoWrap() { emit OnWrap(); }

// A connected OnLink handler replaces the default, which opens the link with the desktop.
void TRealTimeMarquee::DoLink(const QString &aLink)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&TRealTimeMarquee::OnLink)))
        emit OnLink(aLink);
    else
        OpenLink(aLink);
}

void TRealTimeMarquee::OpenLink(const QString &aLink)
{
    QDesktopServices::openUrl(QUrl::fromUserInput(aLink));
}

QImage *TRealTimeMarquee::DoImage(const QString &aURI)
{
    TGuard guard(CS);
    TImageCache::TFill fill;
    // The function captures aURI by reference, so it must not be kept beyond this call. Without a
    // handler an empty function is passed.
    if (fOnImage)
        fill = [this, &aURI](QImage &aImage) { fOnImage(this, aURI, aImage); };
    return fImages->Fetch(aURI, fill);
}

void TRealTimeMarquee::DoDrawItem(TMarqueeItem *aItem, QImage &aBitmap)
{
    if (fOnDrawItem)
        fOnDrawItem(this, aItem, aBitmap);
}
