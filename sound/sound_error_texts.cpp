// The result codes the sound engine can name, with their descriptions.
#include "sound/internal/segment_engine.h"

#include <iterator>

namespace {
// Pairs one engine result code with the fixed text handed back for it. Entries exist only in the
// table below and are never built at run time, so lookup needs no allocation and no locking.
struct ResultText {
  // Compared whole with == against the caller's value, so an entry matches exactly one 32-bit
  // code. No facility, severity or code bits are masked off before the comparison.
  HRESULT code;
  // Points at a string literal with static storage, so the pointer returned by the lookup stays
  // valid for the life of the program. The caller must not free it or write through it.
  const char* text;
};

// Each code is written as an unsigned hex literal and cast to HRESULT, a signed 32-bit type on
// Windows, so codes with the top bit set become negative values. For example, 0x88781185u becomes
// -2005397115. The table and the lookup argument both have type HRESULT, so equality still matches
// bit for bit. Under the HRESULT convention a clear top bit marks success, which is why the
// entries below 0x80000000 read as succeeded or informational. Codes that differ only in that bit,
// such as 0x08781200 and 0x88781200, are separate entries with unrelated texts.
const ResultText RESULT_TEXTS[] = {
    {static_cast<HRESULT>(0x00000001u), "The method succeeded, but there was nothing to do."},
    {static_cast<HRESULT>(0x0878000Au), "The buffer was created, but another 3D algorithm was substituted."},
    {static_cast<HRESULT>(0x08780014u),
     "The method succeeded, but not all the optional effects were obtained."},
    {static_cast<HRESULT>(0x08781091u),
     "The object could only load partially. This can happen if some components, such as embedded tracks and "
     "tools, are not registered properly. It can also happen if some content is missing; for example, if a "
     "segment uses a DLS collection that is not in the loader's current search directory."},
    {static_cast<HRESULT>(0x08781092u), "Some instruments could not be downloaded to the port."},
    {static_cast<HRESULT>(0x08781200u), "The message should be passed to the next tool."},
    {static_cast<HRESULT>(0x08781201u), "The message should be freed."},
    {static_cast<HRESULT>(0x08781202u), "The operation succeeded and reached the end of the data."},
    {static_cast<HRESULT>(0x08781210u), "The method succeeded, but the returned string has been truncated."},
    {static_cast<HRESULT>(0x08781211u), "There are no more tools in the graph."},
    {static_cast<HRESULT>(0x08781212u), "No note has been calculated because the music value has the note at "
                                        "a position higher than the top note of the chord."},
    {static_cast<HRESULT>(0x08781213u),
     "The note has been raised by one or more octaves to fit within the range of MIDI values."},
    {static_cast<HRESULT>(0x08781214u),
     "The note has been lowered by one or more octaves to fit within the range of MIDI values."},
    {static_cast<HRESULT>(0x08781215u),
     "Although the audio output from the port is routed to the same device as the given DirectSound buffer, "
     "buffer controls such as pan and volume do not affect the output."},
    {static_cast<HRESULT>(0x08781216u),
     "The requested operation was not performed because during garbage collection the loader determined that "
     "the object had been released."},
    {static_cast<HRESULT>(0x80004001u), "The function called is not supported at this time."},
    {static_cast<HRESULT>(0x80004002u), "The requested COM interface is not available."},
    {static_cast<HRESULT>(0x80004003u), "An invalid pointer, usually NULL, was passed as a parameter."},
    {static_cast<HRESULT>(0x80004005u), "An undetermined error occurred."},
    {static_cast<HRESULT>(0x80040110u), "The object does not support aggregation."},
    {static_cast<HRESULT>(0x80040154u), "The object class is not registered."},
    {static_cast<HRESULT>(0x80070005u), "The request failed because access was denied."},
    {static_cast<HRESULT>(0x8007000Eu), "There is not enough memory to complete the operation."},
    {static_cast<HRESULT>(0x80070057u), "An invalid parameter was passed to the returned function."},
    {static_cast<HRESULT>(0x8878000Au), "The request failed because resources, such as a priority level, "
                                        "were already in use by another caller."},
    {static_cast<HRESULT>(0x8878001Eu),
     "The buffer control (volume, pan, and so on) requested by the caller is not available."},
    {static_cast<HRESULT>(0x88780032u), "This function is not valid for the current state of this object."},
    {static_cast<HRESULT>(0x88780046u), "A cooperative level of DSSCL_PRIORITY or higher is required."},
    {static_cast<HRESULT>(0x88780064u), "The specified wave format is not supported."},
    {static_cast<HRESULT>(0x88780078u),
     "No sound driver is available for use, or the given GUID is not a valid DirectSound device ID."},
    {static_cast<HRESULT>(0x88780082u), "The object is already initialized."},
    {static_cast<HRESULT>(0x88780096u), "The buffer memory has been lost and must be restored."},
    {static_cast<HRESULT>(0x887800A0u),
     "Another application has a higher priority level, preventing this call from succeeding."},
    {static_cast<HRESULT>(0x887800AAu), "The Initialize method has not been called or has not been called "
                                        "successfully before other methods were called."},
    {static_cast<HRESULT>(0x887800B4u), "The buffer size is not great enough to enable effects processing."},
    {static_cast<HRESULT>(0x887800BEu), "A DirectSound object of class CLSID_DirectSound8 or later is "
                                        "required for the requested functionality."},
    {static_cast<HRESULT>(0x88781101u), "An unexpected error was returned from a device driver, indicating "
                                        "possible failure of the driver or hardware."},
    {static_cast<HRESULT>(0x88781102u), "The requested operation cannot be performed while there are "
                                        "instantiated ports in any process in the system."},
    {static_cast<HRESULT>(0x88781103u), "The requested device is already in use (possibly by a "
                                        "non-DirectMusic client) and cannot be opened again."},
    {static_cast<HRESULT>(0x88781104u), "The buffer is not large enough for the requested operation."},
    {static_cast<HRESULT>(0x88781105u), "No buffer was prepared for the download data."},
    {static_cast<HRESULT>(0x88781106u),
     "Download failed because the download buffer could not be accessed or created."},
    {static_cast<HRESULT>(0x88781108u), "The object being loaded is not a valid DLS collection."},
    {static_cast<HRESULT>(0x88781109u), "Wave chunks in the DLS collection file are at incorrect offsets."},
    {static_cast<HRESULT>(0x88781111u), "A DLS collection is already open."},
    {static_cast<HRESULT>(0x88781113u), "Error reading wave data from a DLS collection. Indicates bad file."},
    {static_cast<HRESULT>(0x88781114u), "No instrument in the collection matches the patch number."},
    {static_cast<HRESULT>(0x88781115u), "The IStream object does not support Seek."},
    {static_cast<HRESULT>(0x88781116u), "The IStream object does not support Write."},
    {static_cast<HRESULT>(0x88781117u),
     "The RIFF parser does not contain a required chunk while parsing the file."},
    {static_cast<HRESULT>(0x88781119u),
     "An invalid download identifier was used in the process of creating a download buffer."},
    {static_cast<HRESULT>(0x88781120u),
     "The object cannot be unloaded because it is not present on the port."},
    {static_cast<HRESULT>(0x88781121u), "The buffer has already been downloaded."},
    {static_cast<HRESULT>(0x88781122u), "The property set or item is not implemented by this port."},
    {static_cast<HRESULT>(0x88781123u), "Setting the parameter is not supported."},
    {static_cast<HRESULT>(0x88781124u), "Getting the parameter is not supported."},
    {static_cast<HRESULT>(0x88781125u),
     "The wave chunk has more than one interleaved channel. DLS format requires mono."},
    {static_cast<HRESULT>(0x88781126u), "Invalid articulation chunk in DLS collection."},
    {static_cast<HRESULT>(0x88781127u), "Invalid instrument chunk in DLS collection."},
    {static_cast<HRESULT>(0x88781128u), "The wave-link chunk in DLS collection points to an invalid wave."},
    {static_cast<HRESULT>(0x88781129u), "Articulation missing from an instrument in the DLS collection."},
    {static_cast<HRESULT>(0x8878112Au), "Downloaded DLS wave is not in PCM format."},
    {static_cast<HRESULT>(0x8878112Bu), "Bad wave chunk in DLS collection."},
    {static_cast<HRESULT>(0x8878112Cu), "The offset table for the download buffer has errors."},
    {static_cast<HRESULT>(0x8878112Du), "An attempt was made to download an unknown data type."},
    {static_cast<HRESULT>(0x8878112Eu),
     "The operation could not be completed because no sink was connected to the synthesizer."},
    {static_cast<HRESULT>(0x8878112Fu),
     "An attempt was made to open the software synthesizer while it was already open."},
    {static_cast<HRESULT>(0x88781130u),
     "An attempt was made to close the software synthesizer while it was already closed."},
    {static_cast<HRESULT>(0x88781131u), "The operation could not be completed because the software "
                                        "synthesizer has not yet been fully configured."},
    {static_cast<HRESULT>(0x88781132u),
     "The synthesizer has been activated, and the parameter cannot be changed."},
    {static_cast<HRESULT>(0x88781133u), "An error occurred when trying to read from the IStream object."},
    {static_cast<HRESULT>(0x88781134u),
     "The operation cannot be performed because the final instance of the DirectMusic object was released. "
     "Ports cannot be used after final release of the DirectMusic object."},
    {static_cast<HRESULT>(0x88781135u), "There is no data in the buffer."},
    {static_cast<HRESULT>(0x88781136u),
     "There is insufficient space to insert the given event into the buffer."},
    {static_cast<HRESULT>(0x88781137u),
     "The given operation could not be carried out because the port is a capture port."},
    {static_cast<HRESULT>(0x88781138u),
     "The given operation could not be carried out because the port is a render port."},
    {static_cast<HRESULT>(0x88781139u),
     "The port could not be created because no DirectSound object has been specified."},
    {static_cast<HRESULT>(0x8878113Au), "The operation cannot be carried out while the port is active."},
    {static_cast<HRESULT>(0x8878113Bu), "An invalid DirectSound buffer was handed to a port."},
    {static_cast<HRESULT>(0x8878113Cu), "An invalid buffer format was handed to the synthesizer sink."},
    {static_cast<HRESULT>(0x8878113Du),
     "The operation cannot be carried out while the synthesizer is inactive."},
    {static_cast<HRESULT>(0x8878113Eu),
     "A DirectSound object has already been set. It cannot be changed while in use."},
    {static_cast<HRESULT>(0x8878113Fu), "The event either is not a valid MIDI message or makes use of "
                                        "running status, and cannot be packed into the buffer."},
    {static_cast<HRESULT>(0x88781150u),
     "The IStream object does not contain data supported by the loading object."},
    {static_cast<HRESULT>(0x88781151u), "The object has already been initialized."},
    {static_cast<HRESULT>(0x88781152u), "The file does not contain a valid band."},
    {static_cast<HRESULT>(0x88781155u), "The IStream object's data does not have a track header as the first "
                                        "chunk, and therefore cannot be read by the segment object."},
    {static_cast<HRESULT>(0x88781156u), "The IStream object's data does not have a tool header as the first "
                                        "chunk, and therefore cannot be read by the graph object."},
    {static_cast<HRESULT>(0x88781157u), "The IStream object's data contains an invalid track header and "
                                        "therefore cannot be read by the segment object."},
    {static_cast<HRESULT>(0x88781158u), "The IStream object's data contains an invalid tool header and "
                                        "therefore cannot be read by the graph object."},
    {static_cast<HRESULT>(0x88781159u),
     "The graph object was unable to load all tools from the IStream object data. This might be due to "
     "errors in the stream or the tools being incorrectly registered on the client."},
    {static_cast<HRESULT>(0x88781160u),
     "The segment object was unable to load all tracks from the IStream object data. This might be due to "
     "errors in the stream or the tracks being incorrectly registered on the client."},
    {static_cast<HRESULT>(0x88781161u), "The requested item is not contained by the object."},
    {static_cast<HRESULT>(0x88781162u), "A required object is not initialized or failed to initialize."},
    {static_cast<HRESULT>(0x88781163u), "The requested parameter type is currently disabled."},
    {static_cast<HRESULT>(0x88781164u), "The requested parameter type is not supported on the object."},
    {static_cast<HRESULT>(0x88781165u), "The time is in the past, and the operation cannot succeed."},
    {static_cast<HRESULT>(0x88781166u), "The requested track is not contained by the segment."},
    {static_cast<HRESULT>(0x88781167u),
     "The track does not support clock-time playback or parameter retrieval."},
    {static_cast<HRESULT>(0x88781170u),
     "There is no master clock in the performance. Be sure to call the performance's Init method."},
    {static_cast<HRESULT>(0x88781180u),
     "The class identifier field is required and missing in the object description."},
    {static_cast<HRESULT>(0x88781181u), "The requested file path is invalid."},
    {static_cast<HRESULT>(0x88781182u), "File open failed because the file does not exist or is locked."},
    {static_cast<HRESULT>(0x88781183u), "The search data type is not supported."},
    {static_cast<HRESULT>(0x88781184u), "The object could not be found or created."},
    {static_cast<HRESULT>(0x88781185u), "The object was not found."},
    {static_cast<HRESULT>(0x88781186u), "The file name is missing from the object description."},
    {static_cast<HRESULT>(0x88781200u), "The file requested is not a valid file."},
    {static_cast<HRESULT>(0x88781201u), "The tool is already contained in the graph. Create a new instance."},
    {static_cast<HRESULT>(0x88781202u),
     "The value is out of range, for instance the requested length is longer than the segment."},
    {static_cast<HRESULT>(0x88781203u),
     "Segment initialization failed, most likely due to a critical memory situation."},
    {static_cast<HRESULT>(0x88781204u), "The message has already been sent to the performance object."},
    {static_cast<HRESULT>(0x88781205u),
     "The message was either not allocated by the performance or has already been freed."},
    {static_cast<HRESULT>(0x88781206u), "The default system port could not be opened."},
    {static_cast<HRESULT>(0x88781207u),
     "The requested conversion between music and MIDI values could not be made. This usually occurs when the "
     "provided chord and key structure has an invalid chord or scale pattern."},
    {static_cast<HRESULT>(0x88781210u),
     "The end of the file was reached before the desired chunk was found."},
    {static_cast<HRESULT>(0x88781211u),
     "An attempt to use this object failed because it first needs to be loaded."},
    {static_cast<HRESULT>(0x88781213u),
     "The ActiveX scripting engine for the script's language is not compatible with DirectMusic."},
    {static_cast<HRESULT>(0x88781214u), "A variant was used that had a type not supported by DirectMusic."},
    {static_cast<HRESULT>(0x88781215u), "An error was encountered while parsing or executing the script."},
    {static_cast<HRESULT>(0x88781216u),
     "Loading of Oleaut32.dll failed. ActiveX scripting languages require Oleaut32.dll; where it is not "
     "present, only the DirectMusicScript language can be used."},
    {static_cast<HRESULT>(0x88781217u), "An error occurred while parsing a script loaded by LoadScript. The "
                                        "script that was loaded contains an error."},
    {static_cast<HRESULT>(0x88781218u), "The script file is invalid."},
    {static_cast<HRESULT>(0x88781219u), "The file contains an invalid script track."},
    {static_cast<HRESULT>(0x8878121Au), "The script does not contain a variable with the specified name."},
    {static_cast<HRESULT>(0x8878121Bu), "The script does not contain a routine with the specified name."},
    {static_cast<HRESULT>(0x8878121Cu),
     "Script variables for content referenced or embedded in a script cannot be set."},
    {static_cast<HRESULT>(0x8878121Du),
     "An attempt was made to set a script's variable by reference to a value that is not an object type."},
    {static_cast<HRESULT>(0x8878121Eu), "An attempt was made to set a script's variable by value to an "
                                        "object that does not support a default value property."},
    {static_cast<HRESULT>(0x88781220u), "The file contains an invalid segment trigger track."},
    {static_cast<HRESULT>(0x88781221u), "The file contains an invalid lyrics track."},
    {static_cast<HRESULT>(0x88781222u), "The file contains an invalid parameter control track."},
    {static_cast<HRESULT>(0x88781223u),
     "A script written in AudioVBScript could not be read because it contained a statement that is not "
     "allowed by the AudioVBScript language."},
    {static_cast<HRESULT>(0x88781224u),
     "A script routine written in AudioVBScript failed because an invalid operation occurred, for example "
     "adding the number 3 to a segment object, or calling a routine that does not exist."},
    {static_cast<HRESULT>(0x88781225u), "A script routine written in AudioVBScript failed because a function "
                                        "outside the script failed to complete."},
    {static_cast<HRESULT>(0x88781226u), "The performance has set up some performance channels by assigning "
                                        "them, which makes it unable to support audiopaths."},
    {static_cast<HRESULT>(0x88781227u),
     "The performance has set up some audiopaths, which makes it unable to allocate performance channels."},
    {static_cast<HRESULT>(0x88781228u),
     "A segment or song was asked for its embedded audiopath configuration, but there is none."},
    {static_cast<HRESULT>(0x88781229u),
     "The audiopath is inactive, perhaps because the performance has been closed down."},
    {static_cast<HRESULT>(0x8878122Au),
     "The audiopath could not be created because a requested buffer could not be created."},
    {static_cast<HRESULT>(0x8878122Bu),
     "The audiopath could not be used for playback because it lacked port assignments."},
    {static_cast<HRESULT>(0x8878122Cu),
     "An attempt was made to play a segment in audiopath mode and there was no audiopath."},
    {static_cast<HRESULT>(0x8878122Du), "Invalid data was found in a RIFF file chunk."},
    {static_cast<HRESULT>(0x8878122Eu),
     "An attempt was made to create an audiopath that sends to a global effects buffer that does not exist."},
    {static_cast<HRESULT>(0x8878122Fu), "The file does not contain a valid container object."},
};
// Ties the table's length to a fixed count at compile time. Adding or removing an entry without
// also changing the number stops the build instead of silently changing what the engine can name.
// std::size works here because RESULT_TEXTS is a true array whose bound is known in this
// translation unit. The assertion checks only the count: it does not check that codes are unique
// or that any particular code is present.
static_assert(std::size(RESULT_TEXTS) == 145, "the engine names 145 result codes");
} // namespace

// Maps a result code to its description by a linear scan of the table, so the cost grows with the
// number of entries. Example: static_cast<HRESULT>(0x88781185u) returns "The object was not
// found." The success form 0x08781200u returns the text about passing the message to the next
// tool, while 0x88781200u returns the text about an invalid file. A result of 0 is not listed, so
// it yields nullptr, like any other code absent from the table.
const char* sound_hresult_description(const HRESULT result) {
  // Returns on the first matching entry. Because whole codes are compared, the order of the table
  // would only matter if one code appeared twice.
  for (const ResultText& entry : RESULT_TEXTS)
    if (entry.code == result) return entry.text;
  // nullptr instead of a placeholder text signals an unknown code. Callers must check for it
  // before printing and choose their own fallback, such as showing the number.
  return nullptr;
}
