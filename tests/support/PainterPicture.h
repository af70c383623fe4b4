// A draw list played through QPainter alone, call by call, on an image of a given size in
// pixels: the picture the screen's canvas is held to, pixel for pixel. A list continues the one
// played before it (pen width, line style, text position), as on the screen. Keep copies the
// whole image and RestoreKept puts the whole copy back; Clear fills the image and drops the copy.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <optional>
#include <type_traits>
#include <variant>

#include "platform/DrawList.h"
#include "platform/Screen.h"
#include "qt/QtColour.h"

class PainterPicture {
 public:
  PainterPicture(const ventaro::platform::Screen& screen, QSize pixels)
      : screen_(screen), image_(pixels, QImage::Format_RGB32) {
    image_.fill(Qt::white);
  }

  void Play(const ventaro::platform::DrawList& list) {
    using namespace ventaro::platform;
    std::optional<QPainter> painter(&image_);
    std::optional<Pen> pen;
    const double tx = screen_.TwipsPerPixelX(), ty = screen_.TwipsPerPixelY();
    const auto setPen = [&](Colour colour) {
      const Pen wanted{colour, width_, style_};
      if (pen == wanted) return;
      QPen qpen(ventaro::qt::ToQColor(colour));
      qpen.setWidth(width_);
      qpen.setStyle(style_ == LineStyle::Dashed ? Qt::DashLine : Qt::SolidLine);
      painter->setPen(qpen);
      painter->setBrush(Qt::NoBrush);
      pen = wanted;
    };
    for (const DrawCommand& command : list.Commands()) {
      std::visit(
          [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, DrawClear>) {
              painter->fillRect(image_.rect(), ventaro::qt::ToQColor(c.background));
              x_ = y_ = 0;
              kept_ = QImage();
            } else if constexpr (std::is_same_v<T, DrawLine>) {
              setPen(c.colour);
              painter->drawLine(QPointF(c.x1 / tx, c.y1 / ty), QPointF(c.x2 / tx, c.y2 / ty));
            } else if constexpr (std::is_same_v<T, DrawRectangle>) {
              setPen(c.colour);
              painter->drawRect(QRectF(QPointF(c.x1 / tx, c.y1 / ty), QPointF(c.x2 / tx, c.y2 / ty))
                                    .normalized());
            } else if constexpr (std::is_same_v<T, DrawPenWidth>) {
              width_ = std::max(1, c.pixels);
            } else if constexpr (std::is_same_v<T, DrawLineStyle>) {
              style_ = c.style;
            } else if constexpr (std::is_same_v<T, DrawTextPosition>) {
              x_ = c.x;
              y_ = c.y;
            } else if constexpr (std::is_same_v<T, DrawText>) {
              if (font_ != c.font) {
                qfont_ = QFont(QString::fromStdString(c.font.name));
                qfont_.setPointSizeF(c.font.points);
                qfont_.setBold(c.font.bold);
                metrics_.emplace(qfont_);
                font_ = c.font;
              }
              painter->setFont(qfont_);
              painter->setPen(ventaro::qt::ToQColor(c.colour));
              pen.reset();
              painter->drawText(QPointF(x_ / tx, y_ / ty + metrics_->ascent()),
                                QString::fromStdString(c.text));
              y_ += metrics_->height() * ty;
            } else if constexpr (std::is_same_v<T, DrawKeep>) {
              painter.reset();
              kept_ = image_.copy();
              painter.emplace(&image_);
              pen.reset();
            } else if constexpr (std::is_same_v<T, DrawRestoreKept>) {
              if (kept_.isNull()) return;
              painter.reset();
              image_ = kept_.copy();
              painter.emplace(&image_);
              pen.reset();
            }
          },
          command);
    }
  }

  const QImage& Image() const { return image_; }

 private:
  struct Pen {
    ventaro::platform::Colour colour;
    int width;
    ventaro::platform::LineStyle style;
    bool operator==(const Pen&) const = default;
  };

  const ventaro::platform::Screen& screen_;
  QImage image_;
  QImage kept_;
  int width_ = 1;
  ventaro::platform::LineStyle style_ = ventaro::platform::LineStyle::Solid;
  double x_ = 0, y_ = 0;
  std::optional<ventaro::platform::Font> font_;
  QFont qfont_;
  std::optional<QFontMetricsF> metrics_;
};
