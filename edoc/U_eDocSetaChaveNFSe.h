#pragma once
// TF_eDocSetaChaveNFSe ("Informe Chave NFSe"): when the city hall accepted a
// service invoice but returned no key, the user types the key consulted at
// the city hall and the dialog writes it into the NFS-e record (table
// TspdNFSe) of the NFS-e component's own database, the data source
// "EdocNFSe": the database the deployment setting edocNFSe names (a file or
// a server target), opened through platform/db. Each statement there commits
// by itself.
#include <functional>
#include <memory>
#include <string>

#include "foundation/C_Filter.h"
#include "platform/db/Connection.h"
#include "platform/ui/Controls.h"

class TF_eDocSetaChaveNFSe : public TFilter {
public:
  explicit TF_eDocSetaChaveNFSe(ui::Component* owner);
  ~TF_eDocSetaChaveNFSe() override;

  ui::Label* Label1;
  ui::Edit* edChave;
  ui::Label* Label3;
  ui::Edit* edNFSe;
  ui::Label* Label2;

  // OK: writes the key into the rejected NFS-e record of the note and closes;
  // a short key or no note, a failure or no rejected record keep it open.
  void B_OKClick(ui::Component* sender);

  // Opens the "EdocNFSe" data source (replaced in tests).
  std::function<std::unique_ptr<db::Connection>()> abreDatabase1;
  // Today (replaced in tests).
  std::function<db::TDateTime()> hoje;
};

// The deployment setting that names the NFS-e component's database.
inline constexpr const char* kSettingEdocNFSe = "edocNFSe";

extern TF_eDocSetaChaveNFSe* F_eDocSetaChaveNFSe;
