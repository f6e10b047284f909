/*
 * Writes one typed text to the whole selection of a document manager. The kind set by the caller
 * decides three things: the table and key column to update, the wording of the question and the
 * dataset that holds the selection. The setters must therefore run before the form is shown and
 * saved. Saving goes through B_GravaClick, which closes the form whatever GravaObservacoes does.
 */
#include "edoc/U_eDocObservacao.h"

#include <QTextCursor>
#include <stdexcept>

#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_eDocObservacao* F_eDocObservacao = nullptr;

namespace {

struct Destino {
  const char* campoChave;  // the selection's key column
  const char* comando;
};

// Where each kind's text goes.
Destino DestinoDoTipo(const std::string& tipo) {
  if (tipo == "ne")
    return {"ID_NOTA_FISCAL",
            "UPDATE TALVO_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = :OBSERVACOES "
            "WHERE ID_NOTA_FISCAL = :ID"};
  if (tipo == "ct")
    return {"ID_CTE", "UPDATE TALVO_FIS.CTE SET OBSERVACOES_GERAIS = :OBSERVACOES WHERE ID_CTE = :ID"};
  if (tipo == "mdf")
    return {"ID_MDFE", "UPDATE TALVO_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = :OBSERVACOES WHERE ID_MDFE = :ID"};
  // Any unmatched kind lands here, an empty one included, so a caller that sets no kind updates
  // outbound notes.
  return {"ID_NOTA_FISCAL",
          "UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :OBSERVACOES WHERE ID_NOTA_FISCAL = :ID"};
}

std::string Pergunta(const std::string& tipo) {
  if (tipo == "ct")
    return "Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas CTe´s "
           "selecionadas.\r\nCofirma a operação?";
  if (tipo == "mdf")
    return "Atenção! Existe mais de um MDFe selecionado. Esta observação será aplicada em todos MDFe´s "
           "selecionados.\r\nCofirma a operação?";
  return "Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s "
         "selecionadas.\r\nCofirma a operação?";
}

}  // namespace

TF_eDocObservacao::TF_eDocObservacao(ui::Component* owner) : TF_DetailGrid5(owner, "F_eDocObservacao") {
  SetCaption("Observações");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(560, 330);
  B_Novo->SetVisible(false);
  Novo1->Visible = false;
  auto* corpo = new ui::Panel(this, "pnlObservacoes", this);
  corpo->SetAlign(ui::Align::Client);
  Label1 = new ui::Label(this, "Label1", corpo, "Observações", QRect(8, 6, 200, 16));
  DBMemo1 = new ui::DBMemo(this, "DBMemo1", corpo);
  DBMemo1->SetBounds(8, 24, 544, 250);
  DBMemo1->SetWordWrap(true);
  FirstTabField = DBMemo1;
  OnShow = ui::Handler(this, &TF_eDocObservacao::FormShow);
  B_Grava->OnClick = ui::Handler(this, &TF_eDocObservacao::B_GravaClick);
}

void TF_eDocObservacao::prc_set_dsObservacoes(db::DataSource* p_dataSource) {
  DBMemo1->SetField(std::make_shared<ui::FieldDataLink>(p_dataSource, "OBSERVACOES"));
}

void TF_eDocObservacao::FormShow(ui::Component* sender) {
  TF_DetailGrid5::FormShow(sender);
  // situacao_ is read when the form is shown, so the setter has to be called before that.
  DBMemo1->SetReadOnly(situacao_ == "C");
  DBMemo1->moveCursor(QTextCursor::End);
}

void TF_eDocObservacao::B_GravaClick(ui::Component*) {
  // The destructor sets the modal result on each way out of the handler: a normal save, the early
  // return on No and an abort thrown through it.
  struct Fecha {
    TF_eDocObservacao* f;
    ~Fecha() { f->SetModalResult(ui::mrOk); }
  } fecha{this};
  GravaObservacoes();
}

void TF_eDocObservacao::GravaObservacoes() {
  const std::string texto = DBMemo1->Text();
  const Destino destino = DestinoDoTipo(tipo_);
  db::Database* banco = database_;
  try {
    // Thrown inside the try so that missing setup ends in the same message box as a database
    // error.
    if (!banco) throw std::logic_error("a tela não informou o banco de dados");
    db::DataSet* selecao = nullptr;
    // Manifests come from their own dataset, the other kinds from the manager. With neither set,
    // selecao stays null and the next check stops the save.
    if (tipo_ == "mdf")
      selecao = selecaoMDFe_;
    else if (telaEdoc_)
      selecao = tipo_ == "ct" ? telaEdoc_->selecionarCTe() : telaEdoc_->selecionarNFe();
    if (!selecao || !selecao->Active()) throw std::logic_error("nenhum documento selecionado");
    selecao->Last();
    selecao->First();
    if (selecao->RecordCount() > 1 &&
        GetApplication()->MessageBox(Pergunta(tipo_), "Atenção", ui::MB_YESNO | ui::MB_ICONWARNING |
                                                                     ui::MB_DEFBUTTON2) != ui::IDYES)
      return;
    // A transaction that is already open is joined instead of started again; the Commit below, or
    // the Rollback in the handler, then ends that one.
    if (!banco->InTransaction()) banco->StartTransaction();
    db::Query q(banco);
    q.SQL().SetText(destino.comando);
    // The text is the same for each row and only the key changes: three selected CT-e run the
    // UPDATE three times with three ID_CTE values.
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
      q.ParamByName("OBSERVACOES").SetAsString(texto);
      q.ParamByName("ID").SetAsFloat(selecao->FieldByName(destino.campoChave).AsFloat());
      q.ExecSQL();
    }
    selecao->First();
    banco->Commit();
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    if (banco && banco->InTransaction()) banco->Rollback();
    ui::MessageDlg(std::string("Problemas ao gravar Observações!\r\n") + e.what(), ui::mtError, ui::mbOK);
  }
}
