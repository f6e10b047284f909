#include "foundation/DireitosTela.h"

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Query.h"

DireitosTela LeDireitosTela() {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetLines({"SELECT NVL(talvo.pkg_talvo.get_NO_INSERT,0) NO_INSERT, NVL(talvo.pkg_talvo.get_NO_UPDATE,0) "
                    "NO_UPDATE, NVL(talvo.pkg_talvo.get_NO_DELETE,0) NO_DELETE from DUAL"});
  q.Open();
  DireitosTela d;
  d.NO_Insert = q.FieldByName("NO_INSERT").AsFloat() == 1;
  d.NO_Update = q.FieldByName("NO_UPDATE").AsFloat() == 1;
  d.NO_Delete = q.FieldByName("NO_DELETE").AsFloat() == 1;
  return d;
}
