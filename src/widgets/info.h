#pragma once
// The small always-on-top window that tells the user what a long operation is doing.
// There is at most one; while it exists the application shows the wait cursor.
#include <QDialog>
#include <QString>

class QLabel;

class TWndInfo : public QDialog {
    Q_OBJECT
public:
    explicit TWndInfo(QWidget *aOwner = nullptr);
    ~TWndInfo() override;

    void SetTexte(const QString &aTitle, const QString &aText);
    // Replaces the text, repaints it at once and then waits aWait milliseconds
    // (windows keep painting meanwhile, user input waits).
    void UpdateText(const QString &aText, int aWait);

    QString Titel() const;
    QString Text() const;

private:
    QLabel *lblTitel;
    QLabel *lblInfo;
};

class TInfo {
public:
    TInfo() = delete;
    static void Init(const QString &aTitle, const QString &aText);
    static void UpdateText(const QString &aText, int aWait = 0);
    static void Free();
    // The window while it exists.
    static TWndInfo *Fenster();
};
