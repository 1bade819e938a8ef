// Shows the report panel for the bill that was written last. Run it after page.js, on a display.
var panel = new ActiveXObject("PqCtl.pqOCXReport");
