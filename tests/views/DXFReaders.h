#pragma once
// Two independent readers of a DXF file on disk, for the tests that check what the DXF canvas
// wrote: ezdxf (tests/views/dxf_check.py under /usr/bin/python3, which also audits the file) and
// dxflib. Both answer the entities in the same form.

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vardell {

// One entity as a reader found it. The values, by type:
// LINE: start X, Y, end X, Y; CIRCLE: centre X, Y, radius;
// ARC: centre X, Y, radius, start and end angle in degrees;
// ELLIPSE: centre X, Y, major axis X, Y, ratio, start and end parameter in radians.
struct TDXFEntity {
    std::string Type;
    std::string Layer;
    std::vector<double> Values;
};

// What ezdxf made of the file: whether the checker ran and answered, its raw output and the
// parsed answer ("loaded", "audit_errors", "audit_error_texts", "entities", ...).
struct TEzdxfAnswer {
    bool Ran = false;
    std::string Output;
    nlohmann::json Json;

    bool Loaded() const { return Ran && Json.value("loaded", false); }
    int AuditErrors() const { return Json.value("audit_errors", -1); }
};

// Runs the ezdxf checker once on all the files and answers one answer per file, in order. When
// the checker cannot start, fails as a whole or prints something that is not its answers, every
// answer has Ran false and the output. A file ezdxf cannot read has Ran true and Loaded false.
inline std::vector<TEzdxfAnswer> ReadWithEzdxf(const std::vector<std::filesystem::path>& AFiles) {
    std::string command = "/usr/bin/python3 '" VARDELL_DXF_CHECK_SCRIPT "'";
    for (const std::filesystem::path& file : AFiles) {
        command += " '" + file.string() + "'";
    }
    command += " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        output = "could not start: " + command;
    } else {
        char buffer[4096];
        size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
            output.append(buffer, count);
        }
        const int exitCode = ::pclose(pipe);
        if (exitCode != 0) {
            output += "\nexit code " + std::to_string(exitCode);
        }
    }
    std::vector<TEzdxfAnswer> answers(AFiles.size());
    size_t start = 0;
    for (TEzdxfAnswer& answer : answers) {
        const size_t end = output.find('\n', start);
        answer.Output = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? output.size() : end + 1;
        try {
            answer.Json = nlohmann::json::parse(answer.Output);
            answer.Ran = answer.Json.is_object() && answer.Json.contains("loaded");
        } catch (const std::exception&) {
            answer.Ran = false;
        }
        if (!answer.Ran) {
            answer.Output = output;
        }
    }
    return answers;
}

// The checker's answer for one file.
inline TEzdxfAnswer ReadWithEzdxf(const std::filesystem::path& AFile) {
    return ReadWithEzdxf(std::vector<std::filesystem::path>{AFile}).front();
}

// The numbers of the entity's keys, arrays flattened, in key order.
inline std::vector<double> EzdxfNumbers(const nlohmann::json& AEntity, std::initializer_list<const char*> AKeys) {
    std::vector<double> result;
    for (const char* key : AKeys) {
        const nlohmann::json& value = AEntity.at(key);
        if (value.is_array()) {
            for (const nlohmann::json& item : value) {
                result.push_back(item.get<double>());
            }
        } else {
            result.push_back(value.get<double>());
        }
    }
    return result;
}

// The model space entities of an answer; other entity types keep their type and no values.
inline std::vector<TDXFEntity> EzdxfEntities(const TEzdxfAnswer& AAnswer) {
    std::vector<TDXFEntity> result;
    for (const nlohmann::json& entity : AAnswer.Json.at("entities")) {
        TDXFEntity item{entity.at("type").get<std::string>(), entity.at("layer").get<std::string>(), {}};
        if (item.Type == "LINE") {
            item.Values = EzdxfNumbers(entity, {"start", "end"});
        } else if (item.Type == "CIRCLE") {
            item.Values = EzdxfNumbers(entity, {"center", "radius"});
        } else if (item.Type == "ARC") {
            item.Values = EzdxfNumbers(entity, {"center", "radius", "start_angle", "end_angle"});
        } else if (item.Type == "ELLIPSE") {
            item.Values = EzdxfNumbers(entity, {"center", "major_axis", "ratio", "start_param", "end_param"});
        }
        result.push_back(std::move(item));
    }
    return result;
}

// Collects what dxflib reads, in the same form.
class TDxflibCollector : public DL_CreationAdapter {
public:
    std::vector<TDXFEntity> Entities;

    void addLine(const DL_LineData& AData) override { Add("LINE", {AData.x1, AData.y1, AData.x2, AData.y2}); }
    void addCircle(const DL_CircleData& AData) override { Add("CIRCLE", {AData.cx, AData.cy, AData.radius}); }
    void addArc(const DL_ArcData& AData) override {
        Add("ARC", {AData.cx, AData.cy, AData.radius, AData.angle1, AData.angle2});
    }
    void addEllipse(const DL_EllipseData& AData) override {
        Add("ELLIPSE", {AData.cx, AData.cy, AData.mx, AData.my, AData.ratio, AData.angle1, AData.angle2});
    }

private:
    void Add(const std::string& AType, std::vector<double> AValues) {
        Entities.push_back({AType, getAttributes().getLayer(), std::move(AValues)});
    }
};

// The entities dxflib reads from the file; false when it cannot open it.
inline bool ReadWithDxflib(const std::filesystem::path& AFile, std::vector<TDXFEntity>& AEntities) {
    TDxflibCollector collector;
    DL_Dxf dxf;
    if (!dxf.in(AFile.string(), &collector)) {
        return false;
    }
    AEntities = std::move(collector.Entities);
    return true;
}

} // namespace vardell
