#pragma once

// Names of the calls between the host and the editor screen, and of the screen's notifications.
// Calls from the screen start with "f2d_", calls from the host with "d2f_"; names compare exactly.
namespace FuncName {

// Editor screen to host.
inline constexpr char f2d_MainInitComplete[] = "f2d_MainInitComplete";
inline constexpr char f2d_btnAddGalleryClick[] = "f2d_btnAddGalleryClick";
inline constexpr char f2d_btnDeleteGalleryClick[] = "f2d_btnDeleteGalleryClick";
inline constexpr char f2d_BtnAddFileClick[] = "f2d_BtnAddFileClick";
inline constexpr char f2d_MainBtnClick[] = "f2d_MainBtnClick";
inline constexpr char f2d_cbbTemplateChange[] = "f2d_cbbTemplateChange";
inline constexpr char f2d_selectedTemplate[] = "f2d_selectedTemplate";
inline constexpr char f2d_enterTemplateTab[] = "f2d_enterTemplateTab";
inline constexpr char f2d_pcStyleChange[] = "f2d_pcStyleChange";
inline constexpr char f2d_btnGalleryMusicClick[] = "f2d_btnGalleryMusicClick";
inline constexpr char f2d_btnSWFMusicClick[] = "f2d_btnSWFMusicClick";
inline constexpr char f2d_PhotoDClick[] = "f2d_PhotoDClick";
inline constexpr char f2d_ReplaceItemFile[] = "f2d_ReplaceItemFile";
inline constexpr char f2d_loadKPFrameComplete[] = "f2d_loadKPFrameComplete";
inline constexpr char f2d_Export[] = "f2d_Export";
inline constexpr char f2d_btnGalleryBackgroundClick[] = "f2d_btnGalleryBackgroundClick";
inline constexpr char f2d_btnSWFBackgroundClick[] = "f2d_btnSWFBackgroundClick";
inline constexpr char f2d_btnGalleryPropClick[] = "f2d_btnGalleryPropClick";
// The one call of the screen that carries no prefix.
inline constexpr char btnSetAsGalleryThumbClick[] = "btnSetAsGalleryThumbClick";
inline constexpr char f2d_btnTemplateSettingClick[] = "f2d_btnTemplateSettingClick";
inline constexpr char f2d_emptyGallery[] = "f2d_emptyGallery";
inline constexpr char f2d_addContentMsg[] = "f2d_addContentMsg";
inline constexpr char f2d_selectTemplateFirst[] = "f2d_selectTemplateFirst";
inline constexpr char f2d_itemAddURLClick[] = "f2d_itemAddURLClick";
inline constexpr char f2d_preview[] = "f2d_preview";
inline constexpr char f2d_reqLoadPreloaderResource[] = "f2d_reqLoadPreloaderResource";
inline constexpr char f2d_selectedPreloader[] = "f2d_selectedPreloader";
inline constexpr char f2d_reqBrowseLogoFile[] = "f2d_reqBrowseLogoFile";
inline constexpr char f2d_logoChange[] = "f2d_logoChange";
inline constexpr char f2d_loadDefaultTemplate[] = "f2d_loadDefaultTemplate";
inline constexpr char f2d_enterMainTab[] = "f2d_enterMainTab";
inline constexpr char f2d_exitMainTab[] = "f2d_exitMainTab";
inline constexpr char f2d_reqLoadTemplateCategory[] = "f2d_reqLoadTemplateCategory";

// Host to editor screen.
inline constexpr char d2f_LoadProject[] = "d2f_LoadProject";
inline constexpr char d2f_firstDisplayFlash[] = "d2f_firstDisplayFlash";
inline constexpr char d2f_RespBtnAddGalleryClick[] = "d2f_RespBtnAddGalleryClick";
inline constexpr char d2f_RespBtnDeleteGalleryClick[] = "d2f_RespBtnDeleteGalleryClick";
inline constexpr char d2f_UpdateGalleryProp[] = "d2f_UpdateGalleryProp";
inline constexpr char d2f_BtnAddFileClick[] = "d2f_BtnAddFileClick";
inline constexpr char d2f_reqEnterFileTab[] = "d2f_reqEnterFileTab";
inline constexpr char d2f_enterTemplateTab[] = "d2f_enterTemplateTab";
inline constexpr char d2f_reqEnterDecorationTab[] = "d2f_reqEnterDecorationTab";
inline constexpr char d2f_loadTemplateCategory[] = "d2f_loadTemplateCategory";
inline constexpr char d2f_respLoadTemplateCategory[] = "d2f_respLoadTemplateCategory";
inline constexpr char d2f_ShowTemplateThumb[] = "d2f_ShowTemplateThumb";
inline constexpr char d2f_loadKPFrame[] = "d2f_loadKPFrame";
inline constexpr char d2f_loadKPXML[] = "d2f_loadKPXML";
inline constexpr char d2f_StopBgMusic[] = "d2f_StopBgMusic";
inline constexpr char d2f_SettingChange[] = "d2f_SettingChange";
inline constexpr char d2f_galleryBackgroundChange[] = "d2f_galleryBackgroundChange";
inline constexpr char d2f_swfBackgroundChange[] = "d2f_swfBackgroundChange";
inline constexpr char d2f_setAsGalleryThumb[] = "d2f_setAsGalleryThumb";
inline constexpr char d2f_ItemThumbChange[] = "d2f_ItemThumbChange";
inline constexpr char d2f_preloaderResouceFiles[] = "d2f_preloaderResouceFiles";
inline constexpr char d2f_respBrowseLogoFile[] = "d2f_respBrowseLogoFile";
inline constexpr char d2f_PreviewPublishEnd[] = "d2f_PreviewPublishEnd";

// Notifications from the editor screen (command names).
inline constexpr char cmd_log[] = "log";
inline constexpr char cmd_error[] = "error";
inline constexpr char cmd_galleryIndexChange[] = "galleryIndexChange";
inline constexpr char cmd_pvItemChange[] = "pvItemChange";
inline constexpr char cmd_pvGalleryItemChange[] = "pvGalleryItemChange";

// Kinds of list change carried by "pvItemChange" and "pvGalleryItemChange".
inline constexpr char change_add[] = "add";
inline constexpr char change_remove[] = "remove";
// The current gallery's items in a new order: one item XML per piece after the position.
inline constexpr char change_sort[] = "sortChange";

// Separators inside argument texts.
inline constexpr char ListSeparator[] = ">";
inline constexpr char FieldSeparator[] = "###";

// Export type names of `f2d_Export`, in the order of their codes 0 to 5.
inline constexpr char ExportType_SWF[] = "ExportType_SWF";
inline constexpr char ExportType_EXE[] = "ExportType_EXE";
inline constexpr char ExportType_ZIP[] = "ExportType_ZIP";
inline constexpr char ExportType_HTML[] = "ExportType_HTML";
inline constexpr char ExportType_EMAIL[] = "ExportType_EMAIL";
inline constexpr char ExportType_SCR[] = "ExportType_SCR";

} // namespace FuncName
