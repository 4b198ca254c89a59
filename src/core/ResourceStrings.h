#pragma once
// The user-interface texts of the core, in one table. Messages use carriage returns
// alone ("\r") between their lines.

namespace vardell {

inline constexpr const char* rsValidationError = "Validation Error";
inline constexpr const char* rsDeveloperException = "Developer Exception";
inline constexpr const char* rsErrorCodeFormat = "Error %d: %s";
inline constexpr const char* rsUnknownDatabaseError =
    "An unknown database error occurred:\r\r%s\r\rPlease contact support.";

inline constexpr const char* rsDesignReadError = "Sorry, an error occurred reading that design.";
inline constexpr const char* rsCutoutAlignedToItself =
    "Cannot align this cutout to another while it has cutouts aligned to itself.";
inline constexpr const char* rsAccountStandardsNotCreated = "Account Standards not created.";
inline constexpr const char* rsGlassStandardsNotCreated = "Glass Standards not created.";
inline constexpr const char* rsUpdateFailed = "The update has failed.";
inline constexpr const char* rsAlreadyInUse = "That %s is already in use. Please modify before continuing.";
inline constexpr const char* rsInUseRemoveLink =
    "This item is in currently in use, please remove the link from the %s to continue.";
inline constexpr const char* rsUnableToConnect =
    "Unable to connect to the Server.\r\rPlease try again, if this persists please contact "
    "support.\r\rThe program will now close.";

inline constexpr const char* rsNoUserNameOrPassword = "You have not specified your username and password.";
inline constexpr const char* rsNotLoggedIn = "You are not logged in.";
// The questions before a page of the web portal opens; "%s" stands for its address.
inline constexpr const char* rsManageUsersPortal =
    "To manage Account Users, you will be taken to the App Portal below\r\r%s\r\rWould you like to proceed?";
inline constexpr const char* rsResetPasswordPortal =
    "To reset your password, you will be taken to the App Portal below\r\r%s\r\rWould you like to proceed?";
inline constexpr const char* rsMyDetailsPortal =
    "To manage your User details, you will be taken to the App Portal below\r\r%s\r\rWould you like to "
    "proceed?";
inline constexpr const char* rsAutoUpdateFailed =
    "Automatic update failed. Please update the software manually before trying again.";

inline constexpr const char* rsHttpBadRequest = "Bad request";
inline constexpr const char* rsHttpUnauthorised = "You are not authenticated!";
inline constexpr const char* rsHttpForbidden = "Cannot access a forbidden resource";
inline constexpr const char* rsHttpNotFound = "Resouce could not be found\r\rPlease refresh your data.";
inline constexpr const char* rsHttpConflict =
    "An update conflict occured\r\rPlease refresh your data and try again.";
inline constexpr const char* rsHttpSessionExpired =
    "You have logged in from somewhere else or your session has expired.\r\rPlease close and restart "
    "the program";
inline constexpr const char* rsHttpServerError = "A server error occured processing that request";
inline constexpr const char* rsHttpMaintenance =
    "The Server is currently unavailable due to scheduled maintenance .\r\rPlease try connecting "
    "again later";
inline constexpr const char* rsHttpTimedOut =
    "The conection to the server timed out. Please try again later.";
inline constexpr const char* rsHttpHostNotFound = "Host not found.";
inline constexpr const char* rsHttpCouldNotConnect =
    "A connection could not be established. The server may be down or you not be connected to the "
    "internet";

inline constexpr const char* rsNotValidInInches = "%s is not valid in inches";
inline constexpr const char* rsAssignIncompatibleTypes = "TZRBaseObject.Assign incompatible types";

inline constexpr const char* rsIndexedListConstructor =
    "Do not call \"constructor TIndexedObjectList.Create;\"\r\rInstead use \"constructor "
    "TIndexedObjectList.Create(abOwnsObjects: boolean; AAutoIndex : boolean);\"";

} // namespace vardell
