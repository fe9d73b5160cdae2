#pragma once

#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace tavrin::find {

// A row of buttons of which one is selected, as a segmented control shows choices side by side.
// The segments and their labels come from the interface file ("segmentLabels"); each segment is a
// button named by its label. `segmentActivated` tells of a segment the user chooses, never of
// `setSelectedSegment`.
class SegmentedControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList segmentLabels READ segmentLabels WRITE setSegmentLabels)
public:
    explicit SegmentedControl(QWidget* parent = nullptr);

    QStringList segmentLabels() const;
    void setSegmentLabels(const QStringList& labels);

    int segmentCount() const;
    QString label(int segment) const;
    void setLabel(const QString& label, int segment);

    // -1 when none is.
    int selectedSegment() const;
    void setSelectedSegment(int segment);

    QAbstractButton* segment(int index) const;

Q_SIGNALS:
    void segmentActivated(int segment);

private:
    QButtonGroup* group_;
};

}  // namespace tavrin::find
