#include <optional>
#include <string>

#include "cli/Commands.h"
#include "cli/JsonText.h"
#include "cli/StderrReporter.h"
#include "cli/Tool.h"
#include "platform/Colour.h"
#include "platform/NumberText.h"

namespace ventaro::cli {
namespace {

const char* MarkName(std::optional<platform::Colour> colour) {
  if (!colour) return nullptr;
  switch (*colour) {
    case platform::kGreen:
      return "green";
    case platform::kYellow:
      return "yellow";
    case platform::kOrange:
      return "orange";
    case platform::kRed:
      return "red";
    default:
      return "unknown";
  }
}

// A velocity or loss with the text the calculator shows for it ("4.70"), which its plain
// number ("4.7") does not give back; whole millimetres and litres need no text.
void PutResult(JsonText& object, const char* name, const std::optional<calc::Figure>& figure) {
  const std::string textName = std::string(name) + "Text";
  if (!figure) {
    object.Key(name).Null().Key(textName).Null();
    return;
  }
  object.Key(name).Number(figure->shown, {name});
  object.Key(textName).String(platform::Pattern(figure->value, calc::kResultDecimals, kFile));
}

}  // namespace

int Calculate(const DuctRequest& request, const settings::Settings& settings, bool json,
              std::ostream& out, std::ostream& err) {
  using calc::Figure;
  using calc::kResultDecimals;
  using calc::kSideDecimals;
  const auto result = calc::CalculateDuct(request.inputs, request.basis, settings);
  auto text = [](const std::optional<Figure>& figure, int decimals) {
    return figure ? platform::Pattern(figure->value, decimals, kFile) : std::string();
  };

  JsonText doc;
  doc.Open('{').Key("rows").Open('[');
  std::string plain;
  for (const auto& row : result.rows) {
    const char* mark = MarkName(row.marker);
    const Figure width{row.width, row.widthShown}, height{row.height, row.heightShown};
    const Figure velocity{row.velocity, row.velocityShown}, loss{row.loss, row.lossShown};
    doc.Open('{').Key("row").Integer(row.row);
    doc.Key("width").Number(width.shown, {"width"});
    doc.Key("height").Number(height.shown, {"height"});
    PutResult(doc, "velocity", velocity);
    PutResult(doc, "loss", loss);
    doc.Key("mark").StringOrNull(mark).Close('}');
    plain += text(width, kSideDecimals) + "\t" + text(height, kSideDecimals) + "\t" +
             text(velocity, kResultDecimals) + "\t" + text(loss, kResultDecimals) + "\t" +
             (mark ? mark : "none") + "\n";
  }
  doc.Close(']').Key("round");
  if (result.round) {
    doc.Open('{').Key("diameter").Number(result.round->diameter.shown, {"diameter"});
    PutResult(doc, "velocity", result.round->velocity);
    PutResult(doc, "loss", result.round->loss);
    doc.Close('}');
    plain += "round\t" + text(result.round->diameter, kSideDecimals) + "\t" +
             text(result.round->velocity, kResultDecimals) + "\t" +
             text(result.round->loss, kResultDecimals) + "\n";
  } else {
    doc.Null();
  }
  if (request.basis == 4) {
    doc.Key("flow");
    if (result.flow) {
      doc.Number(result.flow->shown, {"flow"});
      plain += "flow\t" + text(result.flow, calc::kFlowDecimals) + "\n";
    } else {
      doc.Null();
    }
  }
  const auto& error = result.error;
  doc.Key("error");
  if (error) {
    doc.String(error->reason);
  } else {
    doc.Null();
  }
  doc.Close('}');

  if (json) {
    out << std::move(doc).Line();
  } else {
    out << plain;
    if (error) StderrReporter(err).Error("calculation error: " + platform::FailureText(*error));
  }
  return error ? 1 : 0;
}

}  // namespace ventaro::cli
