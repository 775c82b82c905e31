/*
 * Pure functions that turn anchors and offsets into rectangles, derive a canvas scale, and convert
 * between two descriptions of a child: its offsets, or its anchored position and size delta. With
 * the same pivot the conversions undo each other.
 */
#include "engine/ui/RectMath.h"

#include <cmath>

namespace engine {

Rect ResolveChildRect(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin,
                      glm::vec2 offsetMax, float scale) {
    const glm::vec2 origin = parent.Min();
    const glm::vec2 size = parent.Size();
    const glm::vec2 min = origin + anchorMin * size + offsetMin * scale;
    const glm::vec2 max = origin + anchorMax * size + offsetMax * scale;
    return Rect::FromMinMax(min, max);
}

float CanvasScaleFactor(glm::vec2 screenSize, glm::vec2 referenceResolution, float matchWidthOrHeight) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        // The ratios below need positive sizes, since their logarithms are taken.
        return 1.0f;
    }
    const float match = std::fmin(1.0f, std::fmax(0.0f, matchWidthOrHeight));
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // With ratios 2 and 0.5 and a match of 0.5, the logarithms 1 and -1 blend to 0, giving scale 1
    // where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 AnchoredPositionOf(glm::vec2 offsetMin, glm::vec2 offsetMax, glm::vec2 pivot) {
    return offsetMin + (offsetMax - offsetMin) * pivot;
}

glm::vec2 SizeDeltaOf(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    return offsetMax - offsetMin;
}

RectOffsets OffsetsFor(glm::vec2 anchoredPosition, glm::vec2 sizeDelta, glm::vec2 pivot) {
    // Position 10, size 100 and pivot 0.5 give offsets -40 and 60.
    return {anchoredPosition - sizeDelta * pivot, anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot)};
}

Rect FitAspect(const Rect& rect, float aspect) {
    // The negated comparison also catches a NaN aspect.
    if (!(aspect > 0.0f) || rect.IsEmpty()) return rect;
    if (rect.width > rect.height * aspect) {
        const float width = rect.height * aspect;
        return {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
    }
    const float height = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
}

}  // namespace engine
