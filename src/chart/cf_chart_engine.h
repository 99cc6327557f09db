// What the chart data asks of the chart-type engine it is shown by: rebuild the scene from the
// data, lay it out, and run the transform, project and prepare stages over every scene object.
#pragma once

class cf_ChartData;

class cf_ChartEngine {
public:
    virtual ~cf_ChartEngine() = default;
    virtual void Build(cf_ChartData* data) = 0;
    virtual void Relayout() = 0;
    virtual void TransformAll() = 0;
    virtual void ProjectAll() = 0;
    virtual void PrepareAll() = 0;
};
