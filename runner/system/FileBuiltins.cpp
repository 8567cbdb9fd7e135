#include "system/FileBuiltins.h"

#include "core/ErrorReporter.h"
#include "engine/Engine.h"
#include "system/FileHandles.h"

namespace kestro {

namespace {

// The engine keeps the table and closes what is left open when it goes.
FileHandleTable& Files(Engine& engine) { return engine.Family<FileHandleTable>(); }

// An ordinary failure: @error is set and the call still completes.
int Fail(Engine& engine, int32_t error) {
    engine.SetError(error);
    return 0;
}

// A handler does not know where its call stands in the line, so its fatal
// errors are shown without a marker.
constexpr int32_t kNoMarker = -1;

int FileOpen(Engine& engine, ArgList& args, Variant& result) {
    if (Files(engine).Full()) return ReportError(engine, Msg::TooManyFiles, kNoMarker);
    result.SetInt(Files(engine).Open(args.at(0).AsString(), args.at(1).AsInt()));
    return 0;
}

int FileClose(Engine& engine, ArgList& args, Variant&) {
    if (!Files(engine).Close(args.at(0).AsInt())) return ReportError(engine, Msg::BadFileHandle, kNoMarker);
    return 0;
}

// Reads the next line, or the numbered one when a line number is given.
void ReadInto(Engine& engine, std::FILE* stream, const ArgList& args, Variant& result) {
    std::string line;
    bool read = args.count() > 1 ? Files(engine).ReadNumberedLine(stream, args.at(1).AsInt(), line)
                                 : Files(engine).ReadLine(stream, line);
    if (!read) {
        engine.SetError(-1);
        return;
    }
    result.SetString(std::move(line));
}

// A text first argument is a file name, opened for this call alone; any
// other value is a handle.
int FileReadLine(Engine& engine, ArgList& args, Variant& result) {
    result.SetString(std::string());
    const Variant& target = args.at(0);
    if (target.IsString()) {
        FileStream stream = OpenTextFile(target.AsString(), static_cast<int32_t>(FileMode::Read));
        if (!stream) return Fail(engine, 1);
        ReadInto(engine, stream.get(), args, result);
        return 0;
    }
    OpenFile* file = Files(engine).Find(target.AsInt());
    if (!file) return ReportError(engine, Msg::BadFileHandle, kNoMarker);
    if (file->mode != FileMode::Read) return Fail(engine, 1);
    ReadInto(engine, file->stream.get(), args, result);
    return 0;
}

void WriteText(std::FILE* stream, const std::string& text) {
    // No line ending is added; the outcome is not checked.
    std::fwrite(text.data(), 1, text.size(), stream);
}

int FileWriteLine(Engine& engine, ArgList& args, Variant& result) {
    const Variant& target = args.at(0);
    if (target.IsString()) {
        FileStream stream = OpenTextFile(target.AsString(), static_cast<int32_t>(FileMode::Append));
        if (stream) WriteText(stream.get(), args.at(1).AsString());
        else result.SetInt(0);
        return 0;
    }
    OpenFile* file = Files(engine).Find(target.AsInt());
    if (!file) return ReportError(engine, Msg::BadFileHandle, kNoMarker);
    if (file->mode == FileMode::Read) {
        result.SetInt(0);
        return 0;
    }
    WriteText(file->stream.get(), args.at(1).AsString());
    return 0;
}

constexpr BuiltinRegistration kFileBuiltins[] = {
    {"FileOpen", FileOpen},
    {"FileClose", FileClose},
    {"FileReadLine", FileReadLine},
    {"FileWriteLine", FileWriteLine},
};

}  // namespace

std::span<const BuiltinRegistration> FileBuiltins() { return kFileBuiltins; }

}  // namespace kestro
