/*
 * Shows one progress window through static calls: Init creates it, UpdateText changes its text and
 * Free destroys it. The window is held in a guarded pointer, which turns null if the owner deletes
 * the window first; UpdateText and Free then have nothing to do.
 */
#include "info.h"

#include "anwendungstitel.h"
#include "fenstertools.h"
#include "gradientpanel.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPointer<TWndInfo> gFenster;
}

TWndInfo::TWndInfo(QWidget *aOwner)
    : QDialog(aOwner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(Anwendungstitel());
    setFixedSize(389, 115);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TFensterTools::Kopfleiste(this, QString(), &lblTitel));
    lblInfo = new QLabel(this);
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInfo->setContentsMargins(10, 15, 10, 5);
    layout->addWidget(lblInfo, 1);
    // Override cursors form a stack, so this call needs exactly the one restore in the destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TWndInfo::~TWndInfo()
{
    QApplication::restoreOverrideCursor();
}

void TWndInfo::SetTexte(const QString &aTitle, const QString &aText)
{
    lblTitel->setText(aTitle);
    lblInfo->setText(aText);
}

void TWndInfo::UpdateText(const QString &aText, int aWait)
{
    lblInfo->setText(aText);
    lblInfo->repaint();
    if (aWait > 0) {
        // A local loop keeps timers and painting alive during the wait; 500 means about half a
        // second.
        QEventLoop warten;
        QTimer::singleShot(aWait, &warten, &QEventLoop::quit);
        warten.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

QString TWndInfo::Titel() const
{
    return lblTitel->text();
}

QString TWndInfo::Text() const
{
    return lblInfo->text();
}

void TInfo::Init(const QString &aTitle, const QString &aText)
{
    // A second Init keeps the texts already shown and just raises the window.
    if (gFenster) {
        gFenster->raise();
        return;
    }
    gFenster = new TWndInfo(QApplication::activeWindow());
    gFenster->SetTexte(aTitle, aText);
    gFenster->show();
    // Lets the window paint before the caller's work blocks the event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TInfo::UpdateText(const QString &aText, int aWait)
{
    if (gFenster)
        gFenster->UpdateText(aText, aWait);
}

void TInfo::Free()
{
    delete gFenster.data();
    gFenster = nullptr;
}

TWndInfo *TInfo::Fenster()
{
    return gFenster.data();
}
