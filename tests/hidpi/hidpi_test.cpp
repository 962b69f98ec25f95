// Each real window at a scale factor of 2 (set by the test's environment):
// every control where its description puts it in logical pixels, twice as
// many device pixels, and text rendered at the doubled size rather than
// drawn at 96 dots per inch and enlarged.

#include "classlib/application.h"
#include "converter/tessalyform.h"
#include "qtdriver.h"
#include "shifter/brackwellform.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QWindow>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr qreal kScale = 2.0;

struct Window {
    std::string name;
    const char* description;
    std::function<QWidget*(classlib::TApplication&)> create;
};

void PrintTo(const Window& window, std::ostream* out) {
    *out << window.name;
}

template <class T> QWidget* Create(classlib::TApplication& application) {
    T* form = nullptr;
    application.CreateForm(form);
    return form == nullptr ? nullptr : guitest::WidgetOf(form);
}

const std::vector<Window>& Windows() {
    static const std::vector<Window> windows{
        {"brackwell", BRACKWELL_DESCRIPTION, Create<brackwellform::TForm1>},
        {"tessaly", TESSALY_DESCRIPTION, Create<tessalyform::TForm1>},
    };
    return windows;
}

QRect ReadRect(QXmlStreamReader& xml) {
    std::map<QString, int> figures;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("rect")) {
            while (xml.readNextStartElement())
                figures[xml.name().toString()] = xml.readElementText().toInt();
            return {figures["x"], figures["y"], figures["width"], figures["height"]};
        }
        xml.skipCurrentElement();
    }
    return {};
}

// The designed place of each control of the window's description, in pixels
// at 96 dots per inch, by control name.
std::map<QString, QRect> DesignedGeometries(const char* path) {
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    std::map<QString, QRect> geometries;
    int widgetDepth = 0;
    QString current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("widget")) {
            ++widgetDepth;
            current = xml.attributes().value("name").toString();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("widget")) {
            --widgetDepth;
        } else if (xml.isStartElement() && widgetDepth == 2 &&
                   xml.name() == QLatin1String("property") &&
                   xml.attributes().value("name") == QLatin1String("geometry")) {
            geometries[current] = ReadRect(xml);
        }
    }
    return geometries;
}

// The rows and columns a label's text covers: pixels clearly darker than the
// background of the label's top-left corner.
QRect InkBounds(const QImage& image) {
    const int background = qGray(image.pixel(0, 0));
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (background - qGray(image.pixel(x, y)) > 96) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// True when every 2x2 block of the image is one colour: a picture that was
// drawn at half the size and enlarged.
bool IsPixelDoubled(const QImage& image) {
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                image.pixel(x + 1, y + 1) != corner)
                return false;
        }
    return true;
}

QImage RenderAtOneToOne(QWidget* widget) {
    QPixmap pixmap(widget->size());
    pixmap.setDevicePixelRatio(1.0);
    widget->render(&pixmap);
    return pixmap.toImage();
}

class ScaledWindow : public testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        application_.Initialize();
        form_ = GetParam().create(application_);
        ASSERT_NE(form_, nullptr) << application_.StartupError();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
        ASSERT_EQ(form_->devicePixelRatio(), kScale) << "QT_SCALE_FACTOR=2 is not in effect";
    }

    classlib::TApplication application_;
    QWidget* form_ = nullptr;
};

TEST_P(ScaledWindow, HasTwiceTheDevicePixels) {
    const QPixmap picture = form_->grab();
    EXPECT_EQ(picture.devicePixelRatio(), kScale);
    EXPECT_EQ(picture.size(), form_->size() * kScale);
    EXPECT_EQ(form_->windowHandle()->size() * kScale, picture.size());
}

TEST_P(ScaledWindow, KeepsEveryControlAtItsDesignedPlace) {
    const auto designed = DesignedGeometries(GetParam().description);
    ASSERT_FALSE(designed.empty()) << "no controls read from " << GetParam().description;
    for (const auto& [name, rect] : designed) {
        SCOPED_TRACE(name.toStdString());
        auto* control = form_->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->grab().size(), control->size() * kScale);
        // Labels size themselves to their caption; only their corner is fixed.
        if (qobject_cast<QLabel*>(control) != nullptr)
            EXPECT_EQ(control->pos(), rect.topLeft());
        else
            EXPECT_EQ(control->geometry(), rect);
    }
}

TEST_P(ScaledWindow, DrawsTextAtTheScaledSize) {
    for (auto* label : form_->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        const QRect oneToOne = InkBounds(RenderAtOneToOne(label));
        const QImage scaled = label->grab().toImage();
        const QRect doubled = InkBounds(scaled);
        ASSERT_FALSE(oneToOne.isEmpty()) << "the caption drew nothing";
        EXPECT_NEAR(doubled.height(), 2 * oneToOne.height(), 2);
        EXPECT_NEAR(doubled.width(), 2 * oneToOne.width(), 4);
        EXPECT_FALSE(IsPixelDoubled(scaled)) << "the caption is an enlarged bitmap";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScaledWindow, testing::ValuesIn(Windows()),
                         [](const auto& info) { return info.param.name; });

} // namespace
