/*
 * Lets the user apply a key by hand to a rejected service invoice. B_OKClick checks the input,
 * opens the component's database through abreDatabase1, takes the day from hoje and runs a single
 * UPDATE. The number of rows it changed decides between success and staying open. Both functions
 * are members set in the constructor, so they can be swapped before OK is pressed.
 */
#include "edoc/U_eDocSetaChaveNFSe.h"

#include <QColor>
#include <cmath>
#include <stdexcept>

#include "platform/db/FormatFloat.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

TF_eDocSetaChaveNFSe* F_eDocSetaChaveNFSe = nullptr;

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(ui::Component* owner) : TFilter(owner, "F_eDocSetaChaveNFSe") {
  SetCaption("Informe Chave NFSe");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(380, 190);
  auto* corpo = new ui::Panel(this, "pnlChave", this);
  corpo->SetAlign(ui::Align::Client);
  Label1 = new ui::Label(this, "Label1", corpo, "Informe Chave Consultada na Prefeitura", QRect(12, 10, 260, 16));
  edChave = new ui::Edit(this, "edChave", corpo);
  edChave->SetBounds(12, 28, 226, 22);
  edChave->SetCharCase(ui::CharCase::Upper);
  Label3 = new ui::Label(this, "Label3", corpo, "NFSe", QRect(252, 10, 60, 16));
  edNFSe = new ui::Edit(this, "edNFSe", corpo);
  edNFSe->SetBounds(252, 28, 116, 22);
  // The user cannot type here, so the code that opens the dialog has to fill in the note number.
  edNFSe->SetEnabled(false);
  edNFSe->SetTabStop(false);
  Label2 = new ui::Label(this, "Label2", corpo,
                         "É necessário informar manualmente a chave da nota consultada na prefeitura. Porque por "
                         "algum motivo a prefeitura não retornou essa chave da nota que é composta por 8 letras "
                         "separadas por um hifen, por exemplo: ABCD-XYZW",
                         QRect(12, 60, 356, 70));
  Label2->SetWordWrap(true);
  Label2->SetFontColor(Qt::red);
  abreDatabase1 = [] {
    const std::string alvo = sys::DeploymentSetting(kSettingEdocNFSe);
    if (alvo.empty())
      throw std::runtime_error("A base de dados EdocNFSe do componente NFS-e não está configurada (" +
                               std::string(kSettingEdocNFSe) + ").");
    return db::Connection::Open(alvo);
  };
  // The floor drops the time of day, which agrees with the 00:00:00 written into the protocol.
  hoje = [] { return std::floor(db::NowLocal()); };
  B_OK->OnClick = ui::Handler(this, &TF_eDocSetaChaveNFSe::B_OKClick);
}

TF_eDocSetaChaveNFSe::~TF_eDocSetaChaveNFSe() = default;

void TF_eDocSetaChaveNFSe::B_OKClick(ui::Component* sender) {
  const std::string chave = edChave->Text();
  const std::string nota = edNFSe->Text();
  // The size is counted on the QString, so an accented letter counts as one. The limit is 8 and
  // the sample key has 9 characters with its hyphen, so ABCDXYZW passes too.
  if (QString::fromStdString(chave).size() < 8 || nota.empty()) {
    ui::ShowMessage("Informe a chave!");
    ui::Abort();
  }
  auto Database1 = abreDatabase1();
  const db::TDateTime dia = hoje();
  // The key ABCD-XYZW becomes ABCD-XYZW_, then the day, then 00:00:00_1_2705101.
  db::Params p{{"NPROTOCOLO", chave + "_" + db::FormatDateTime("dd/mm/yyyy", dia) + " 00:00:00_1_2705101"},
               {"DTAUTORIZACAO", db::Value(dia)},
               {"NNOTA", nota},
               {"CODVERIFICACAO", std::string()},
               {"NRPS", nota}};
  // Only a record still REJEITADA matches. After a success it is ENVIADA, so the same note entered
  // again changes no row.
  const int linhas = Database1->ExecuteWith(
      "UPDATE TspdNFSe SET nprotocolo = :NPROTOCOLO, dtautorizacao = :DTAUTORIZACAO, nnota = :NNOTA,"
      " codverificacao = :CODVERIFICACAO, situacao = 'ENVIADA'"
      " WHERE nrps = :NRPS AND situacao = 'REJEITADA'",
      p);
  if (linhas == 0) {
    ui::ShowMessage("Nenhuma NFS-e rejeitada com o número " + nota + " foi encontrada: a chave não foi aplicada.");
    ui::Abort();
  }
  ui::ShowMessage("Ok, chave aplicada!");
  if (Modal()) SetModalResult(ui::mrOk);
  else TFilter::B_OKClick(sender);
}
