#pragma once

#include "widgets/datebox.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace corvane {

class ShadowLabel;

// Picks a new date for the task being edited.
class RescheduleDialog : public QDialog {
    Q_OBJECT
public:
    // The title follows `titleStyle` (the main window's day title) when given.
    explicit RescheduleDialog(const ShadowLabel *titleStyle = nullptr, QWidget *parent = nullptr);

    ShadowLabel *lblTitle;
    DateBox *dateBox;
    QLabel *dayLabel;
    QPushButton *btOK, *btCancel;

public slots:
    void describeDate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace corvane
