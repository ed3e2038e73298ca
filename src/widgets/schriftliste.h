#pragma once
// The font list of the dialogs: the installed font names, sorted, each drawn in its
// own font at 10 points in rows of 18 pixels. A font that is not installed selects
// nothing, and then the caller's font name stays as it was; the closed box shows it.
#include <QComboBox>

class TSchriftListe : public QComboBox {
    Q_OBJECT
public:
    explicit TSchriftListe(QWidget *aEltern = nullptr);

    // Selects the entry of that name; none when it is not in the list.
    void setSchriftname(const QString &aName);
    // The selected name, or aBisher when no entry is selected.
    QString Schriftname(const QString &aBisher) const;

    static constexpr int Zeilenhoehe = 18;
    // Height of the closed box: "Äyg" in that font at 10 points, at least 18 pixels.
    static int BoxHoehe(const QString &aSchrift);
};
