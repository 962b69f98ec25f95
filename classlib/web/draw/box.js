// The error box: a modal <dialog> with the role of an alert dialog, named
// by its caption and described by its text, put in as text. Closing it (OK,
// Enter, Space, Escape) gives the focus back to where it was, and takes the
// dialog out of the page again.
Object.assign(web, {
  showBox: function (caption, message) {
    var returnTo = document.activeElement;
    var dialog = document.createElement('dialog');
    dialog.className = 'box';
    dialog.setAttribute('role', 'alertdialog');
    dialog.setAttribute('aria-modal', 'true');
    dialog.setAttribute('aria-labelledby', 'box-caption');
    dialog.setAttribute('aria-describedby', 'box-text');
    var bar = document.createElement('div');
    bar.className = 'titlebar';
    bar.id = 'box-caption';
    bar.textContent = caption;
    var body = document.createElement('div');
    body.className = 'boxbody';
    var icon = document.createElement('div');
    icon.className = 'erroricon';
    icon.setAttribute('aria-hidden', 'true');
    var text = document.createElement('p');
    text.id = 'box-text';
    text.textContent = message;
    body.append(icon, text);
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.addEventListener('click', function () { dialog.close(); });
    // Tab and Shift+Tab stay on OK, the box's one control.
    dialog.addEventListener('keydown', function (event) {
      if (event.key === 'Enter' || event.key === ' ' || event.key === 'Escape') {
        event.preventDefault();
        dialog.close();
      } else if (web.keyName(event) === 'Tab') {
        event.preventDefault();
        ok.focus();
      }
    });
    dialog.addEventListener('focusin', function (event) {
      if (event.target !== ok) ok.focus();
    });
    dialog.addEventListener('close', function () {
      dialog.remove();
      if (returnTo && returnTo.isConnected) returnTo.focus();
    });
    var buttons = document.createElement('div');
    buttons.className = 'boxbuttons';
    buttons.append(ok);
    dialog.append(bar, body, buttons);
    web.scaleBox(dialog);
    document.body.append(dialog);
    dialog.showModal();
    ok.focus();
  },
});
