/*
 * Prints or previews the documents that belong to the CT-e listed under key 16 of CLAUSULA_IN.
 * Showing the dialog runs one query whose rows say which kinds exist, and those rows decide which
 * boxes can be ticked. A click then walks the same rows: contract and declaration templates are
 * run here, as a report or merged through the office suite, while freight letter and fuelling go
 * to the manager's callbacks. Files written on the way are listed in temporarios_ and deleted
 * before the next template run or with the dialog.
 */
#include "printing/U_eDoc_Impressao_Documentos.h"

#include <filesystem>
#include <utility>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/office/Pdf.h"
#include "platform/office/Suite.h"
#include "platform/ui/Messages.h"
#include "printing/U_ImprimeDocumento.h"

namespace fs = std::filesystem;

using F = TF_eDocImpressaoDocumentos;

namespace {
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
}  // namespace

// The CT-e of key 16 of kind 0 or 3 and their documents: "CO" the company's
// contract template when the trip is subcontracted; "DE" one row per
// declaration template registered for the CT-e's payer, unless another CT-e
// substitutes this one; "CA" the freight letter; "AB" the trip's fuelling
// (any kind of CT-e). A carrier with the CNPJ of a company of the group gets
// neither contract nor letter; templates only of a group that lists the
// session's login exactly.
const char* const F::kSqlDocumentos = R"SQL(
SELECT D.* FROM (
SELECT M.ID_MODELO_DOCUMENTO, 'CO' TIPO, M.NOME_ARQUIVO, M.TIPO TIPO_DOCUMENTO,
       C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
  FROM TALVO_FIS.CTE C
  JOIN TALVO_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO
  JOIN TALVO_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM
  JOIN TALVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  JOIN TALVO.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = P.ID_MODELO_DOCUMENTO_CONTRATO
 WHERE C.ID_CTE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 16)
   AND NVL(C.TIPO_CTE, 0) IN (0, 3) AND NVL(V.SUBCONTRATACAO, 0) = 1
   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ENTIDADE EN JOIN TALVO_FIS.EMPRESA E
                                      ON TALVO.SO_NUMERO(E.CGC) = TALVO.SO_NUMERO(EN.CPF_CNPJ)
                    WHERE EN.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE)
   AND EXISTS (SELECT 1 FROM TALVO.GRUPO_DOCUMENTO_PASTA GP
                 JOIN TALVO.GRUPO_DOCUMENTO_USUARIO GU ON GU.ID_GRUPO_DOCUMENTO = GP.ID_GRUPO_DOCUMENTO
                WHERE GP.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA AND GU.USUARIO = TRIM(USER))
UNION ALL
SELECT M.ID_MODELO_DOCUMENTO, 'DE' TIPO, M.NOME_ARQUIVO, M.TIPO TIPO_DOCUMENTO,
       C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
  FROM TALVO_FIS.CTE C
  JOIN TALVO_VEN.DOCUMENTOS_TRANSPORTADORA DT ON DT.CODIGO_EMPRESA = C.CODIGO_EMPRESA
   AND DT.ID_ENTIDADE = DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, C.EXPEDIDOR_ID_ENTIDADE, 2, C.RECEBEDOR_ID_ENTIDADE,
                               3, C.DESTINATARIO_ID_ENTIDADE, 4, C.TOMADOR_ID_ENTIDADE)
  JOIN TALVO.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = DT.ID_MODELO_DOCUMENTO
 WHERE C.ID_CTE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 16)
   AND NVL(C.TIPO_CTE, 0) IN (0, 3)
   AND NOT EXISTS (SELECT 1 FROM TALVO_FIS.CTE S WHERE S.ID_CTE_SUBSTITUIDO = C.ID_CTE)
   AND EXISTS (SELECT 1 FROM TALVO.GRUPO_DOCUMENTO_PASTA GP
                 JOIN TALVO.GRUPO_DOCUMENTO_USUARIO GU ON GU.ID_GRUPO_DOCUMENTO = GP.ID_GRUPO_DOCUMENTO
                WHERE GP.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA AND GU.USUARIO = TRIM(USER))
UNION ALL
SELECT 0 ID_MODELO_DOCUMENTO, 'CA' TIPO, '' NOME_ARQUIVO, '' TIPO_DOCUMENTO,
       C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
  FROM TALVO_FIS.CTE C
 WHERE C.ID_CTE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 16)
   AND NVL(C.TIPO_CTE, 0) IN (0, 3)
   AND EXISTS (SELECT 1 FROM TALVO_FIS.CTE_CARTA_FRETE CF WHERE CF.ID_CTE = C.ID_CTE)
   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ENTIDADE EN JOIN TALVO_FIS.EMPRESA E
                                      ON TALVO.SO_NUMERO(E.CGC) = TALVO.SO_NUMERO(EN.CPF_CNPJ)
                    WHERE EN.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE)
UNION ALL
SELECT 0 ID_MODELO_DOCUMENTO, 'AB' TIPO, '' NOME_ARQUIVO, '' TIPO_DOCUMENTO,
       C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
  FROM TALVO_FIS.CTE C
 WHERE C.ID_CTE IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 16)
   AND EXISTS (SELECT 1 FROM TALVO_FIS.CTE_VIAGEM_PEDIDO VP
                 JOIN TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO A ON A.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM
                WHERE VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO)
) D ORDER BY D.ID_CTE, D.TIPO
)SQL";

// The statement is only set here and opened in FormShow, so key 16 has to be filled before the
// dialog is shown, not before it is constructed.
F::TF_eDocImpressaoDocumentos(ui::Component* owner, Manager manager)
    : TF_Print_Form(owner, "F_eDocImpressaoDocumentos"), ppQ_Reports(&DataModule_Library->Database1),
      manager_(std::move(manager)) {
  SetCaption("Impressão de Documentos");
  SetClientSize(300, 160);
  int y = 50;
  // Each call places a box at the current y and moves y down by 26, which puts the four boxes at
  // 50, 76, 102 and 128; the last ends at 148, inside the client height of 160.
  auto caixa = [&](const char* nome, const char* texto) {
    auto* c = new ui::CheckBox(this, nome, this);
    c->SetCaption(texto);
    c->SetBounds(20, y, 260, 20);
    y += 26;
    return c;
  };
  chkContrato = caixa("chkContrato", "Contrato Prestação Serviço");
  chkDeclaracao = caixa("chkDeclaracao", "Declaração");
  chkCartaFrete = caixa("chkCartaFrete", "Carta Frete");
  chkAbastecimento = caixa("chkAbastecimento", "Abastecimento Viagem");
  ppQ_Reports.SQL().SetText(kSqlDocumentos);
  DiretorioTemp = DiretorioTemporario();
  B_Visualiza->OnClick = ui::Handler(this, &F::B_VisualizaClick);
  // Both buttons share one handler, which tells them apart by its sender.
  B_Imprime->OnClick = ui::Handler(this, &F::B_VisualizaClick);
  OnShow = [this](ui::Component* s) {
    TF_Print_Form::FormShow(s);
    FormShow(s);
  };
}

F::~TF_eDocImpressaoDocumentos() { FechaOffice(); }

void F::FechaOffice() {
  std::error_code ec;
  // The error_code overload keeps a file that cannot be removed from throwing, which matters
  // because the destructor runs this too.
  for (const std::string& f : temporarios_) fs::remove(f, ec);
  temporarios_.clear();
}

void F::FormShow(ui::Component*) {
  // Closing first makes every show read the rows again for the current content of key 16.
  ppQ_Reports.Close();
  ppQ_Reports.Open();
  for (ui::CheckBox* c : {chkContrato, chkDeclaracao, chkCartaFrete, chkAbastecimento}) {
    c->SetChecked(false);
    c->SetEnabled(false);
  }
  // A kind without rows stays disabled and unticked. Rows CO, DE, DE enable and tick the contract
  // and declaration boxes and leave the other two off. The last branch needs no test of its own,
  // since the statement yields only CO, DE, CA and AB.
  for (ppQ_Reports.First(); !ppQ_Reports.Eof(); ppQ_Reports.Next()) {
    const std::string t = ppQ_Reports.FieldByName("TIPO").AsString();
    ui::CheckBox* c = t == "CO" ? chkContrato : t == "DE" ? chkDeclaracao : t == "CA" ? chkCartaFrete
                                                                                     : chkAbastecimento;
    c->SetEnabled(true);
    c->SetChecked(true);
  }
  SuiteOffice = office::DetectaOffice();
}

void F::B_VisualizaClick(ui::Component* sender) {
  const bool visualiza = sender == B_Visualiza;
  if (!chkContrato->Checked() && !chkDeclaracao->Checked() && !chkCartaFrete->Checked() &&
      !chkAbastecimento->Checked()) {
    ui::MessageDlg("É Necessário Informar um Tipo de Documento!", ui::mtWarning, ui::mbOK);
    return;
  }
  // Runs over all rows, including kinds that are not ticked, before anything is printed: one CT-e
  // with FORMA_EMISSAO 1 and a SITUACAO other than "A" stops the whole click. Rows with another
  // FORMA_EMISSAO pass whatever their situation.
  for (ppQ_Reports.First(); !ppQ_Reports.Eof(); ppQ_Reports.Next())
    if (ppQ_Reports.FieldByName("SITUACAO").AsString() != "A" && ppQ_Reports.FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
      ui::MessageDlg("O CT-e " + ppQ_Reports.FieldByName("NUMERO_DOCUMENTO").AsString() +
                         " Não esta com situação Autorizada! Por favor Verifique.",
                     ui::mtWarning, ui::mbOK);
      return;
    }
  std::vector<std::string> falhas;
  size_t total = 0;
  bool naoIniciou = false;  // the start message is shown once per click
  if (chkContrato->Checked() || chkDeclaracao->Checked()) {
    cont = 0;
    // Drops the files of the previous click before this one writes its own.
    FechaOffice();
    for (ppQ_Reports.First(); !ppQ_Reports.Eof(); ppQ_Reports.Next()) {
      const std::string tipo = ppQ_Reports.FieldByName("TIPO").AsString();
      if (!((tipo == "CO" && chkContrato->Checked()) || (tipo == "DE" && chkDeclaracao->Checked()))) continue;
      // Key 17 holds just the CT-e of the current row, so it is emptied before each insert and
      // filled before the template's queries are used. Key 16 keeps the whole selection and is
      // left alone.
      LimpaClausulaIn(17);
      InsereClausulaIn(17, TVariant::Int(ppQ_Reports.FieldByName("ID_CTE").AsInteger()));
      ++cont;
      ++total;
      const std::string rotulo = "CT-e " + ppQ_Reports.FieldByName("NUMERO_DOCUMENTO").AsString();
      const int id = static_cast<int>(ppQ_Reports.FieldByName("ID_MODELO_DOCUMENTO").AsInteger());
      const db::Value modelo = Sessao().QueryValue(
          "SELECT MODELO FROM TALVO.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = :ID", {{"ID", static_cast<int64_t>(id)}});
      // A template without a stored blob goes on as empty bytes.
      const db::Blob bytes = modelo.IsBlob() ? modelo.AsBlob() : db::Blob();
      std::vector<modelodoc::ConsultaModelo> consultas = modelodoc::ConsultasModelo(id);
      // Here a detail query follows its master's current row.
      modelodoc::LigaDetalhes(consultas);
      // Type "R" templates go to the report engine and leave the loop before the office checks, so
      // they also run when no suite was detected.
      if (ppQ_Reports.FieldByName("TIPO_DOCUMENTO").AsString() == "R") {
        modelodoc::ExecutaRelatorio(bytes, consultas, visualiza);
        continue;
      }
      // Only printing is refused without a suite; a preview carries on to the merge.
      if (SuiteOffice == "NENHUM" && !visualiza) {
        modelodoc::AvisaSemOffice();
        falhas.push_back(rotulo);
        continue;
      }
      // Once the suite would not start, the click's other templates produce nothing either.
      if (naoIniciou) {
        falhas.push_back(rotulo);
        continue;
      }
      std::vector<std::string> documentos;
      try {
        // Each CT-e's document under a name of its own.
        const fs::path nome(ppQ_Reports.FieldByName("NOME_ARQUIVO").AsString());
        // The number goes between stem and extension: "contrato.doc" for CT-e 123 becomes
        // "contrato-123.doc". Without it, two CT-e sharing a template would write to the same
        // file.
        const std::string arquivo = modelodoc::GravaModelo(
            bytes, nome.stem().string() + "-" + ppQ_Reports.FieldByName("NUMERO_DOCUMENTO").AsString() +
                       nome.extension().string(),
            DiretorioTemp, temporarios_);
        // A template here reads its CT-e through key 17; without a master query it gives no document.
        documentos = office::MesclaDocumentos(arquivo, modelodoc::RegistrosMestres(consultas), DiretorioTemp);
        // The merged files join the list so that FechaOffice deletes them as well.
        temporarios_.insert(temporarios_.end(), documentos.begin(), documentos.end());
      } catch (const office::ErroInicioOffice&) {
        // A suite that does not start is handled apart from other errors because it affects every
        // later template of the click; the general handler below fails only the current row.
        modelodoc::AvisaOfficeNaoIniciado();
        naoIniciou = true;
        falhas.push_back(rotulo);
        continue;
      } catch (const std::exception&) {
        modelodoc::AvisaModeloInacessivel();
        falhas.push_back(rotulo);
        continue;
      }
      std::vector<std::string> falhasDoc;
      try {
        // A false return ends the whole click: the remaining templates, the freight letter, the
        // fuelling and the closing message are all skipped.
        if (!modelodoc::SaidaOffice(documentos, visualiza, {}, 1, DiretorioTemp, temporarios_, falhasDoc)) return;
      } catch (const office::ErroInicioOffice&) {
        modelodoc::AvisaOfficeNaoIniciado();
        naoIniciou = true;
        // Added to falhasDoc rather than falhas, so the check below records the CT-e once for this
        // row, however many of its files failed.
        falhasDoc.push_back(rotulo);
      }
      if (!falhasDoc.empty()) falhas.push_back(rotulo);
    }
  }
  // The callbacks run once per click, not once per row, and receive the opposite of visualiza:
  // true means print. Each is tested first because calling an empty std::function throws.
  if (chkCartaFrete->Checked() && manager_.imprimeCartaFrete) manager_.imprimeCartaFrete(!visualiza);
  if (chkAbastecimento->Checked() && manager_.previewAbastecimentoViagem) manager_.previewAbastecimentoViagem(!visualiza);
  // total counts only contract and declaration rows. Three such templates with one failure give
  // one label in falhas and a total of 3; a click for the freight letter alone arrives here with
  // no failures and a total of 0.
  modelodoc::AvisaConclusao(falhas, total, visualiza);
}
