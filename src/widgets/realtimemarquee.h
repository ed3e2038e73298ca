#pragma once
// A running-text control: scrolls plain-text, inline-HTML and owner-drawn items
// through its client area. A periodic timer on a thread of its own moves the
// picture; it only tries the control's lock and drops the tick when the lock is
// busy, so the user-interface thread never holds it up and is never held up by it.
#include "colors.h"
#include "simplehtml.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

enum TMarqueeStyle : int { msText, msHTML, msOwnerDraw };
using TMarqueeTextStyle = TMarqueeStyle; // msText..msHTML
enum TMarqueeAlignment : int { maCenter, maLeftOrTop, maRightOrBottom };
enum TMarqueeOrientation : int { moHorizontal, moVertical };
using TPercent = int; // 0..100

class TRealTimeMarquee;
class TMarqueeCollection;
class TMarqueeItem;

using TMarqueeDrawItemEvent = std::function<void(TRealTimeMarquee *aSender, TMarqueeItem *aItem, QImage &aBitmap)>;
using TMarqueeImageEvent = std::function<void(TRealTimeMarquee *aSender, const QString &aURI, QImage &aImage)>;

// Periodic timer whose callback runs on a thread of its own. Replaceable, so that
// tests can drive the ticks themselves.
class TMarqueeTimer {
public:
    virtual ~TMarqueeTimer() = default;
    // Minimum and maximum period in milliseconds.
    virtual int PeriodMin() const { return 1; }
    virtual int PeriodMax() const { return 1000000; }
    virtual void Start(int aInterval, int aResolution, std::function<void()> aCallback) = 0;
    // Safe to call from the callback itself: the thread then ends after it returns.
    virtual void Stop() = 0;
    // Periods that passed without a callback because the previous one ran late.
    virtual int MissedPeriods() const { return 0; }
};

class TThreadTimer : public TMarqueeTimer {
public:
    ~TThreadTimer() override;
    void Start(int aInterval, int aResolution, std::function<void()> aCallback) override;
    void Stop() override;
    int MissedPeriods() const override { return fMissed.load(); }

private:
    void Run(int aInterval, quint64 aGeneration, std::function<void()> aCallback);
    void JoinOld();

    std::thread fThread;
    std::mutex fMutex;
    std::condition_variable fWake;
    bool fStop = false;
    quint64 fGeneration = 0; // a thread runs only while its generation is current
    std::thread::id fRunning; // the thread that runs the callbacks
    std::atomic<int> fMissed{0};
};

class TMarqueeItem {
public:
    explicit TMarqueeItem(TMarqueeCollection *aCollection);
    virtual ~TMarqueeItem();
    TMarqueeItem(const TMarqueeItem &) = delete;
    TMarqueeItem &operator=(const TMarqueeItem &) = delete;

    QString Text() const { return fText; }
    void setText(const QString &aText);
    TMarqueeAlignment Alignment() const { return fAlignment; }
    void setAlignment(TMarqueeAlignment aAlignment);
    TMarqueeStyle Style() const { return fStyle; }
    void setStyle(TMarqueeStyle aStyle);
    int Tag() const { return fTag; }
    void setTag(int aTag) { fTag = aTag; }

    TRealTimeMarquee *Marquee() const;
    TMarqueeCollection *Collection() const { return fCollection; }
    int Index() const;
    bool Showing() const;
    bool Prepared() const { return fPrepared; }
    // Size of the prepared bitmap (prepares first).
    QSize Size();
    int ScrollExtent();
    // Links in bitmap coordinates; empty unless a prepared HTML item.
    const TSimpleLinks *Links() const { return fLinks.get(); }

    virtual void Assign(const TMarqueeItem &aSource);
    virtual QString GetDisplayName() const;

    // Copies the bitmap to (aX, aY) where it touches aVisible.
    virtual void DrawAt(QPainter &aPainter, int aX, int aY, const QRect &aVisible);
    virtual QString LinkAt(int aX, int aY) const;
    virtual void Unprepare();
    virtual void Prepare();

protected:
    virtual void PrepareText();
    virtual void PrepareHTML();
    virtual void PrepareOwnerDraw();
    void Changed();

private:
    TMarqueeCollection *fCollection;
    QString fText;
    TMarqueeAlignment fAlignment = maCenter;
    TMarqueeStyle fStyle = msText;
    int fTag = 0;
    bool fPrepared = false;
    QImage fBitmap;
    std::mutex fBitmapLock; // held while the bitmap is built or copied
    std::unique_ptr<TSimpleLinks> fLinks;
    QSize fSize{0, 0};
};

class TMarqueeCollection {
public:
    explicit TMarqueeCollection(TRealTimeMarquee *aMarquee);
    virtual ~TMarqueeCollection();
    TMarqueeCollection(const TMarqueeCollection &) = delete;
    TMarqueeCollection &operator=(const TMarqueeCollection &) = delete;

    TRealTimeMarquee *Marquee() const { return fMarquee; }
    int Count() const { return int(fItems.size()); }
    TMarqueeItem *Items(int aIndex) const { return fItems.at(size_t(aIndex)).get(); }
    TMarqueeItem *operator[](int aIndex) const { return Items(aIndex); }
    int IndexOf(const TMarqueeItem *aItem) const;

    TMarqueeItem *Add();
    TMarqueeItem *Insert(int aIndex);
    void Delete(int aIndex);
    void Clear();
    // Holds the marquee's lock until EndUpdate, which pauses the scroll.
    void BeginUpdate();
    void EndUpdate();
    void Assign(const TMarqueeCollection &aSource);

    void LoadFromStrings(const QStringList &aStrings, TMarqueeTextStyle aTextStyle);
    void SaveToStrings(QStringList &aStrings) const;
    virtual void UnprepareAll();

protected:
    friend class TMarqueeItem;
    // Change notification: nullptr for a change of the whole collection.
    virtual void Update(TMarqueeItem *aItem);
    void Changed(TMarqueeItem *aItem);

private:
    TRealTimeMarquee *fMarquee;
    std::vector<std::unique_ptr<TMarqueeItem>> fItems;
    int fUpdateCount = 0;
};

class TRealTimeMarquee : public QWidget {
    Q_OBJECT
public:
    explicit TRealTimeMarquee(QWidget *aOwner = nullptr);
    ~TRealTimeMarquee() override;

    QSize sizeHint() const override { return QSize(200, 20); }

    void Lock() { CS.lock(); }
    bool TryLock() { return CS.try_lock(); }
    void Unlock() { CS.unlock(); }

    bool Active() const { return fActive.load(); }
    void setActive(bool aActive);
    int Interval() const { return fInterval; }
    void setInterval(int aInterval);
    int Resolution() const { return fResolution; }
    int Step() const { return fStep; }
    void setStep(int aStep);
    TPercent Spacing() const { return fSpacing; }
    void setSpacing(TPercent aSpacing);
    TPercent LoopSpacing() const { return fLoopSpacing; }
    void setLoopSpacing(TPercent aLoopSpacing);
    TMarqueeOrientation Orientation() const { return fOrientation; }
    void setOrientation(TMarqueeOrientation aOrientation);
    int NumLoops() const { return fNumLoops; }
    void setNumLoops(int aNumLoops)
    {
        std::lock_guard<std::recursive_mutex> guard(CS);
        fNumLoops = aNumLoops;
    }
    TMarqueeCollection *Items() const { return fItems.get(); }
    void setItems(const TMarqueeCollection &aItems) { fItems->Assign(aItems); }

    // Background colour of the band and the items.
    TColor Color() const { return fColor; }
    void setColor(TColor aColor);
    TColor FontColor() const { return fFontColor; }
    void setFontColor(TColor aColor);
    // Both colours as RGB, resolved on the user-interface thread (system colours
    // come from the application palette, which the timer thread must not read).
    TColor ColorRGB() const { return fColorRGB; }
    TColor FontColorRGB() const { return fFontColorRGB; }

    int LoopCount() const { return LoopsEnded; }
    int VisibleCount() const { return fVisibleCount; }
    bool TimerRunning() const { return TimerID != 0; }
    // Ticks dropped because the lock was busy or the timer thread ran late.
    int SkippedTicks() const;

    // Both run with the lock held, on either thread.
    void setOnImage(TMarqueeImageEvent aEvent)
    {
        std::lock_guard<std::recursive_mutex> guard(CS);
        fOnImage = std::move(aEvent);
    }
    void setOnDrawItem(TMarqueeDrawItemEvent aEvent)
    {
        std::lock_guard<std::recursive_mutex> guard(CS);
        fOnDrawItem = std::move(aEvent);
    }
    // Replaces the timer; stops a running one first.
    void setTimer(std::unique_ptr<TMarqueeTimer> aTimer);

    // Unprepares all items and starts a fresh run with the next tick.
    void Reset();
    void Invalidate();
    // The link under a client point, or empty.
    QString LinkAtPoint(const QPoint &aPoint);
    QString ActiveLink() const { return fActiveLink; }
    bool MouseIsInside() const { return fMouseIsInside.load(); }

    // Loading brackets property changes that must not start the timer yet.
    void BeginLoading();
    virtual void Loaded();

    // One timer period: called by the timer thread; tests may call it directly.
    void Tick();

    // What the items are drawn with (valid under the lock, on any thread).
    QFont ItemFont() const { return fItemFont; }
    bool RightToLeftLayout() const { return fRightToLeft; }
    QSize ClientSize() const { return fClientSize; }
    int GapBetweenItems() const { return fGapBetweenItems; }
    int GapBetweenLoops() const { return fGapBetweenLoops; }

    virtual QImage *DoImage(const QString &aURI);
    virtual void DoDrawItem(TMarqueeItem *aItem, QImage &aBitmap);
    bool ItemShowing(int aIndex) const;
    void ItemChanged(TMarqueeItem *aItem);

signals:
    void OnWrap();
    void OnLink(const QString &aLink);
    void OnClick();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();
    virtual void DoWrap();
    virtual void DoLink(const QString &aLink);
    // Hands a link without handler to the desktop.
    virtual void OpenLink(const QString &aLink);
    virtual void Click();

    void UpdateTimer();
    void StartTimer();
    void StopTimer();
    void Recalculate();
    void PaintItems(QPainter &aPainter, const QRect &aRect);
    void UpdateGaps();

    void paintEvent(QPaintEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;
    void showEvent(QShowEvent *aEvent) override;
    void hideEvent(QHideEvent *aEvent) override;
    void changeEvent(QEvent *aEvent) override;
    void mouseMoveEvent(QMouseEvent *aEvent) override;
    void mousePressEvent(QMouseEvent *aEvent) override;
    void mouseReleaseEvent(QMouseEvent *aEvent) override;
    void enterEvent(QEnterEvent *aEvent) override;
    void leaveEvent(QEvent *aEvent) override;

    // Run state, guarded by CS.
    int OldestIndex = 0;
    int NewestIndex = 0;
    int OldestOffset = 0;
    int NewestOffset = 0;
    int fVisibleCount = 0;
    int LoopsStarted = 0;
    int LoopsEnded = 0;
    int fGapBetweenItems = 0;
    int fGapBetweenLoops = 0;
    int TimerID = 0;

private:
    int Extent() const;
    // Spacing or LoopSpacing: the gap follows at once.
    void SetPercent(TPercent &aField, TPercent aValue);
    int GapAfter(int aNewerIndex) const;
    // Calls aVisit(item, x, y, next) from the newest item towards older ones, next
    // being the edge behind the gap towards the older item; stops when aVisit
    // returns false.
    template <typename F> void WalkItems(F aVisit);
    void CheckCursor(const QPoint &aClientPos);
    void RequestShow();
    void ShowFrame();
    void UnprepareAndRecalculate();

    std::recursive_mutex CS;
    std::unique_ptr<TMarqueeCollection> fItems;
    std::unique_ptr<TImageCache> fImages;
    std::unique_ptr<TMarqueeTimer> fTimer;

    std::atomic<bool> fActive{false};
    int fInterval = 0;
    int fResolution = 1;
    int fStep = 1;
    TPercent fSpacing = 100;
    TPercent fLoopSpacing = 100;
    TMarqueeOrientation fOrientation = moHorizontal;
    int fNumLoops = 0;
    TColor fColor = clBtnFace;
    TColor fFontColor = clWindowText;
    TColor fColorRGB = 0;
    TColor fFontColorRGB = 0;
    bool fLoading = false;
    bool fWindowShown = false;
    int fNextTimerID = 0;

    // Copies of widget state that the timer thread reads under the lock.
    QFont fItemFont;
    bool fRightToLeft = false;
    QSize fClientSize;
    std::atomic<bool> fEnabled{true};

    // The off-screen picture of the client area: the tick scrolls and paints it,
    // the user-interface thread shows it.
    QImage fFrame;
    bool fFrameInvalid = true;
    std::atomic<bool> fShowRequested{false};
    std::atomic<int> fSkippedTicks{0};

    QString fActiveLink;
    std::atomic<bool> fMouseIsInside{false};
    bool fPressed = false;

    TMarqueeImageEvent fOnImage;
    TMarqueeDrawItemEvent fOnDrawItem;
};
