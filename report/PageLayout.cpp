#include "report/PageLayout.h"

#include <algorithm>

namespace ventaro::report {

PageLayout::PageLayout(platform::PageSize page, Margins margins) : page_(page), margins_(margins) {}

PageLayout PageLayout::Of(const platform::Printer& printer, platform::Orientation orientation,
                          Margins margins) {
  return PageLayout(printer.SizeTurned(orientation), margins);
}

PageArea PageLayout::Content() const {
  return {margins_.left, margins_.top, std::max(0.0, page_.width - margins_.left - margins_.right),
          std::max(0.0, page_.height - margins_.top - margins_.bottom - kFooterBand)};
}

PageArea PageLayout::FooterBand() const {
  const PageArea content = Content();
  const double bottom = std::max(content.Bottom(), page_.height - margins_.bottom);
  return {content.left, content.Bottom(), content.width, bottom - content.Bottom()};
}

}  // namespace ventaro::report
