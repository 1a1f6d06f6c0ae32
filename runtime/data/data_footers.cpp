// Footer statistics of a table over one field of the current master record's detail records.

#include "runtime/data/data.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/core/units.h"
#include "runtime/data/number_format.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace qdx {

namespace {

// A field of any other kind gives 0 but still joins the set, so it raises the count and pulls the
// mean towards 0.
double DbFieldNumber(const IQDXDbField& aField) {
    if (IsIntegerKind(aField.DataType())) return aField.AsInteger();
    if (IsFloatKind(aField.DataType())) return aField.AsFloat();
    return 0;
}

// A missing or non-numeric member counts as 0, so each record contributes one value. A record that
// is not an object throws instead.
double JsonMemberNumber(const TJson& aRecord, const std::string& aName) {
    if (!aRecord.is_object())
        throw EConvertError(TQDXMsg::GetErrorValue(QStringLiteral("JsonRecord")));
    const auto member = aRecord.find(aName);
    if (member == aRecord.end() || !member->is_number()) return 0;
    switch (ClassifyJsonNumber(*member)) {
    case TJsonNumberKind::jnInt32:
    case TJsonNumberKind::jnInt64:
        // A double holds integers exactly only up to 2^53; larger ones are rounded here.
        return static_cast<double>(member->get<int64_t>());
    case TJsonNumberKind::jnFloat:
        return member->get<double>();
    // Numbers of this kind are not converted and count as 0.
    case TJsonNumberKind::jnUInt64:
        break;
    }
    return 0;
}

// The sample variance; a single value has none to speak of and gives 0.
double SampleVariance(const std::vector<double>& aValues) {
    const auto n = static_cast<double>(aValues.size());
    // Also keeps the divisor n - 1 below from being 0 or negative.
    if (aValues.size() < 2) return 0;
    const double mean = std::accumulate(aValues.begin(), aValues.end(), 0.0) / n;
    double squares = 0;
    for (const double value : aValues)
        squares += (value - mean) * (value - mean);
    // For 2, 4 and 6 the mean is 4 and the squares add up to 8, so the variance is 8 / 2 = 4 and
    // the standard deviation 2.
    return squares / (n - 1);
}

// No value for the statistics that an empty set does not have: the footer stays empty.
std::optional<double> Statistic(std::vector<double>& aValues, TQDXFooter aCalcType) {
    const double sum = std::accumulate(aValues.begin(), aValues.end(), 0.0);
    // These three have a value for an empty set as well, so they are settled before the check for
    // emptiness. The second switch can then dereference the minimum and divide by the size.
    switch (aCalcType) {
    case TQDXFooter::foCount:
        return static_cast<double>(aValues.size());
    case TQDXFooter::foSum:
        return sum;
    case TQDXFooter::foNone:
        return 0.0;
    default:
        break;
    }
    if (aValues.empty()) return std::nullopt;
    switch (aCalcType) {
    case TQDXFooter::foMin:
        return *std::min_element(aValues.begin(), aValues.end());
    case TQDXFooter::foMax:
        return *std::max_element(aValues.begin(), aValues.end());
    case TQDXFooter::foMean:
        return sum / static_cast<double>(aValues.size());
    case TQDXFooter::foMedian:
        return Median(aValues);
    case TQDXFooter::foVariance:
        return SampleVariance(aValues);
    case TQDXFooter::foStdDev:
        return std::sqrt(SampleVariance(aValues));
    default:
        return 0.0;
    }
}

} // namespace

QString TQDXData::GetDetailCalc(const QString& aDetail, const QString& aName,
                                const QString& aFormat, TQDXFooter aCalcType,
                                const QLocale& aLocale) {
    return Handed(DetailStatistic(aDetail, aName, aFormat, aCalcType, aLocale));
}

// Collects one number per detail record into fCalcFoot, reduces them with Statistic and formats
// the result for aLocale. Unlinked data, an unknown detail and a statistic without a value all
// give an empty text.
QString TQDXData::DetailStatistic(const QString& aDetail, const QString& aName,
                                  const QString& aFormat, TQDXFooter aCalcType,
                                  const QLocale& aLocale) {
    if (!fLinkData) return QString();
    const TQDXDetailItem* detail = GetDetail(aDetail);
    if (!detail) return QString();
    // A detail without a data source has nothing to calculate, so the name itself is returned as
    // the text.
    if (detail->DataType() == TQDXDataType::dtyNone) return aName;

    // The vector is a member reused between calls; values left from the previous footer would
    // otherwise enter this one.
    fCalcFoot.clear();
    // A dataset detail with no dataset attached matches neither branch and goes on with an empty
    // set: count and sum give 0, while the minimum or mean gives an empty text.
    if (detail->DataType() == TQDXDataType::dtyDataset && detail->Dataset()) {
        IQDXDataset& dataset = *detail->Dataset();
        // The walk leaves the detail dataset at its end.
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            fCalcFoot.push_back(DbFieldNumber(dataset.FieldByName(aName)));
    } else if (detail->DataType() == TQDXDataType::dtyJson) {
        const std::string name = aName.toStdString();
        for (const TJson& record : DetailArray(*detail))
            fCalcFoot.push_back(JsonMemberNumber(record, name));
    }

    const std::optional<double> value = Statistic(fCalcFoot, aCalcType);
    if (!value) return QString();
    const auto settings = TQDXFormatSettings::FromLocale(aLocale);
    // Without a format the general number form is used; both forms take their settings from
    // aLocale.
    return aFormat.isEmpty() ? FloatToStrGeneral(*value, settings)
                             : FormatFloat(aFormat, *value, settings);
}

} // namespace qdx
