#pragma once
// The host's stand-alone certificate screen (F_CertificadoInspecaoAvulsa,
// "Certificado Inspeção Avulsa") as the stand-alone Dranvik certificate and
// guide of orderpatch read it. The host builds the screen from this
// declaration and the layouts read it through the same one.
//
// Nothing comes from orders: the clerk types the items (product, weight,
// volumes, nature of the packages) into the grid over the session's scratch
// rows of TALVO_VEN.TEMP_CERTIFICADO_AVULSA, and every other datum into the
// edits. Before calling an export the host has opened Q_Certificado_Avulsa
// and the job of RDprint1 (44 x 136, six lines an inch, condensed, preview
// on, accents removed); it closes the job after the export returns.
//
// Defined here in full: the host builds the screen without the layouts' library.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <functional>
#include <memory>
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

class TF_CertificadoInspecaoAvulsa : public ui::Form {
public:
  TF_CertificadoInspecaoAvulsa(ui::Component* owner, db::Database* banco);

  // Stands on the company: its legal name as sender and shipper, "S.I.F. "
  // with its inspection number as the establishment of origin, its town as
  // the point of embarkation; the session's typed items start empty.
  void Prepara(int empresa);

  // A typed item, written to the scratch rows through the list's cache and
  // shown again with its certificate description.
  void IncluiItem(int produto, double peso, double volume, const std::string& natureza);
  // Removes the current item (and the identical rows the list shows as one).
  void ExcluiItem();

  // The text with each carriage return and line feed as one blank.
  static std::string RemoveChar(TF_CertificadoInspecaoAvulsa& f, const std::string& texto);

  print::ImpressoraMatricial RDprint1;
  db::Query Q_Certificado_Avulsa;  // DESCRICAO, PESO, VOLUME, NATUREZA of the typed items
  db::Query Q_Empresa;             // CODIGO_EMPRESA, RAZAO_SOCIAL, DESCRICAO_CIDADE, SIF
  db::UpdateSQL UpdCertificadoAvulsa;
  db::DataSource DS_Certificado_Avulsa;

  ui::RadioGroup* DezeziRadioGroup1 = nullptr;  // 0 transit guide, 1 sanitary certificate
  ui::DBGrid* DBGrid1 = nullptr;
  ui::Edit* Edit1 = nullptr;   // "Marca ou Letreiro:"
  ui::Edit* Edit2 = nullptr;   // consignee
  ui::Edit* Edit3 = nullptr;   // means of transport with the plate
  ui::Edit* Edit4 = nullptr;   // destination
  ui::Edit* Edit5 = nullptr;   // seal time, as text
  ui::Edit* Edit6 = nullptr;   // seal number
  ui::Edit* Edit7 = nullptr;   // copies, as text
  ui::Edit* Edit8 = nullptr;   // invoice number
  ui::Edit* Edit9 = nullptr;   // series
  ui::Edit* Edit10 = nullptr;  // temperature value
  ui::Edit* Edit11 = nullptr;  // temperature unit word
  ui::Edit* Edit12 = nullptr;  // point of embarkation
  ui::Edit* Edit13 = nullptr;  // sender
  ui::Edit* Edit14 = nullptr;  // establishment of origin
  ui::Edit* Edit15 = nullptr;  // shipper
  ui::Memo* Memo1 = nullptr;   // observation
  ui::Button* B_Consignatario = nullptr;

  // The workstation's date for the date line (a test sets a fixed day).
  std::function<db::TDateTime()> Hoje = [] { return db::NowLocal(); };

  // Identical typed rows show once; the description is the certificate
  // composition's, else the product's certificate text, else its billing one.
  static constexpr const char* kSqlCertificadoAvulsa =
      "SELECT T.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO,"
      " NVL(C.DESCRICAO, NVL(PROD.DESCRICAO_CERTIFICADO, NVL(PROD.DESCRICAO_FATURAMENTO, PROD.DESCRICAO))) DESCRICAO,"
      " T.PESO, T.VOLUME, T.NATUREZA"
      "  FROM TALVO_VEN.TEMP_CERTIFICADO_AVULSA T"
      "  JOIN TALVO_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO"
      "  LEFT JOIN TALVO_VEN.COMPOSICAO_CERTIFICADO C ON C.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO"
      " GROUP BY T.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO,"
      " NVL(C.DESCRICAO, NVL(PROD.DESCRICAO_CERTIFICADO, NVL(PROD.DESCRICAO_FATURAMENTO, PROD.DESCRICAO))),"
      " T.PESO, T.VOLUME, T.NATUREZA"
      // a stable order, the same on every back-end
      " ORDER BY PROD.CODIGO_PRODUTO, T.PESO, T.VOLUME, T.NATUREZA";
  static constexpr const char* kSqlEmpresa =
      "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE || ' - ' || UF DESCRICAO_CIDADE, SIF"
      "  FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa";
};

// The screen as the host builds it.

inline TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa(ui::Component* owner, db::Database* banco)
    : ui::Form(owner, "F_CertificadoInspecaoAvulsa"), Q_Certificado_Avulsa(banco), Q_Empresa(banco) {
  SetCaption("Certificado Inspeção Avulsa");
  RDprint1.TamanhoQteLinhas = 44;
  RDprint1.TamanhoQteColunas = 136;
  RDprint1.TamanhoQteLPP = print::TamanhoLPP::Seis;
  RDprint1.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;
  RDprint1.Acentuacao = print::TipoAcentuacao::SemAcento;
  RDprint1.OpcoesPreview.Preview = true;
  RDprint1.Copias = 1;
  RDprint1.Titulo = "Certificado Inspeção Avulsa";

  Q_Empresa.SQL().SetText(kSqlEmpresa);
  Q_Certificado_Avulsa.SQL().SetText(kSqlCertificadoAvulsa);
  UpdCertificadoAvulsa.InsertSQL.SetText(
      "INSERT INTO TALVO_VEN.TEMP_CERTIFICADO_AVULSA (SEQUENCIAL_PRODUTO, PESO, VOLUME, NATUREZA)"
      " VALUES (:SEQUENCIAL_PRODUTO, :PESO, :VOLUME, :NATUREZA)");
  Q_Certificado_Avulsa.SetCachedUpdates(true);
  Q_Certificado_Avulsa.SetUpdateObject(&UpdCertificadoAvulsa);
  DS_Certificado_Avulsa.SetDataSet(&Q_Certificado_Avulsa);

  auto* grade = new QGridLayout(this);
  int linha = 0;
  auto campo = [&](const char* nome, const char* rotulo, const char* texto, int coluna = 0) {
    auto* e = new ui::Edit(this, nome, this);
    e->SetCharCase(ui::CharCase::Upper);
    e->SetText(texto);
    grade->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, coluna);
    grade->addWidget(e, linha, coluna + 1);
    return e;
  };
  DezeziRadioGroup1 = new ui::RadioGroup(this, "DezeziRadioGroup1", this);
  DezeziRadioGroup1->SetCaption("Documento");
  DezeziRadioGroup1->SetItems({"Guia de Trânsito", "Certificado Sanitário"});
  DezeziRadioGroup1->SetItemIndex(1);
  grade->addWidget(DezeziRadioGroup1, linha++, 0, 1, 4);
  Edit8 = campo("Edit8", "Nota Fiscal Nº ", "");
  Edit9 = campo("Edit9", "Série", "1", 2);
  ++linha;
  Edit13 = campo("Edit13", "Remetente:", "");
  Edit15 = campo("Edit15", "Embarcador:", "", 2);
  ++linha;
  Edit2 = campo("Edit2", "Consignatário:", "");
  B_Consignatario = new ui::Button(this, "B_Consignatario", this);
  B_Consignatario->SetCaption("...");
  B_Consignatario->setFixedWidth(32);
  {
    // The consignee's edit with its look-up button beside it.
    grade->removeWidget(Edit2);
    auto* consignatario = new QHBoxLayout;
    consignatario->setContentsMargins(0, 0, 0, 0);
    consignatario->addWidget(Edit2, 1);
    consignatario->addWidget(B_Consignatario);
    grade->addLayout(consignatario, linha, 1);
  }
  Edit4 = campo("Edit4", "Destino:", "", 2);
  ++linha;
  Edit14 = campo("Edit14", "Estabelecimento de Origem:", "S.I.F. ");
  Edit12 = campo("Edit12", "Ponto de Embarque:", "", 2);
  ++linha;
  Edit3 = campo("Edit3", "Meio de Transporte:", "PLACA: ");
  Edit1 = campo("Edit1", "Marca ou Letreiro:", "", 2);
  ++linha;
  Edit5 = campo("Edit5", "Hora de Lacração do veículo:", "00:00:00");
  Edit6 = campo("Edit6", "Nº dop Lacre:", "", 2);
  ++linha;
  Edit7 = campo("Edit7", "Quantidade de via(s):", "03");
  Edit10 = campo("Edit10", "Graus", "0", 2);
  ++linha;
  Edit11 = campo("Edit11", "", "GRAUS", 2);
  ++linha;
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"CODIGO_PRODUTO", "Código", 70},
                 {"DESCRICAO", "Produto", 300},
                 {"PESO", "Peso", 90},
                 {"VOLUME", "Volumes", 80},
                 {"NATUREZA", "Natureza", 110}};
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, std::string("DBGrid1") + c.campo, DBGrid1, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
  }
  DBGrid1->SetDataSource(&DS_Certificado_Avulsa);
  grade->addWidget(DBGrid1, linha++, 0, 1, 4);
  grade->addWidget(new QLabel(QString::fromUtf8("Observação"), this), linha++, 0);
  Memo1 = new ui::Memo(this, "Memo1", this);
  grade->addWidget(Memo1, linha++, 0, 1, 4);
}

inline void TF_CertificadoInspecaoAvulsa::Prepara(int empresa) {
  Q_Empresa.Close();
  Q_Empresa.ParamByName("empresa").SetAsInteger(empresa);
  Q_Empresa.Open();
  if (!Q_Empresa.IsEmpty()) {
    const std::string razao = Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString();
    Edit13->SetText(razao);
    Edit15->SetText(razao);
    const db::Field& sif = Q_Empresa.FieldByName("SIF");
    Edit14->SetText("S.I.F. " + (sif.IsNull() ? std::string() : sif.AsString()));
    Edit12->SetText(Q_Empresa.FieldByName("DESCRICAO_CIDADE").AsString());
  }
  Q_Certificado_Avulsa.Close();
  db::Query limpa(Q_Certificado_Avulsa.GetDatabase());
  limpa.SQL().SetText("DELETE FROM TALVO_VEN.TEMP_CERTIFICADO_AVULSA");
  limpa.ExecSQL();
  Q_Certificado_Avulsa.Open();
}

inline void TF_CertificadoInspecaoAvulsa::IncluiItem(int produto, double peso, double volume, const std::string& natureza) {
  db::Query& q = Q_Certificado_Avulsa;
  if (!q.Active()) q.Open();
  // The product's texts come with the list read again, not typed.
  q.FieldByName("CODIGO_PRODUTO").Required = false;
  q.FieldByName("DESCRICAO").Required = false;
  q.Append();
  q.FieldByName("SEQUENCIAL_PRODUTO").SetAsInteger(produto);
  q.FieldByName("PESO").SetAsFloat(peso);
  q.FieldByName("VOLUME").SetAsFloat(volume);
  q.FieldByName("NATUREZA").SetAsString(natureza);
  q.Post();
  q.ApplyOrCancelUpdates();
  q.Close();
  q.Open();
}

inline void TF_CertificadoInspecaoAvulsa::ExcluiItem() {
  db::Query& q = Q_Certificado_Avulsa;
  if (!q.Active() || q.IsEmpty()) return;
  db::Query exclui(q.GetDatabase());
  exclui.SQL().SetText(
      "DELETE FROM TALVO_VEN.TEMP_CERTIFICADO_AVULSA WHERE SEQUENCIAL_PRODUTO = :produto"
      " AND NVL(PESO, 0) = :peso AND NVL(VOLUME, 0) = :volume AND NVL(NATUREZA, ' ') = :natureza");
  exclui.ParamByName("produto").SetAsFloat(q.FieldByName("SEQUENCIAL_PRODUTO").AsFloat());
  exclui.ParamByName("peso").SetAsFloat(q.FieldByName("PESO").IsNull() ? 0 : q.FieldByName("PESO").AsFloat());
  exclui.ParamByName("volume").SetAsFloat(q.FieldByName("VOLUME").IsNull() ? 0 : q.FieldByName("VOLUME").AsFloat());
  const db::Field& natureza = q.FieldByName("NATUREZA");
  exclui.ParamByName("natureza").SetAsString(natureza.IsNull() || natureza.AsString().empty() ? " " : natureza.AsString());
  exclui.ExecSQL();
  q.Close();
  q.Open();
}

inline std::string TF_CertificadoInspecaoAvulsa::RemoveChar(TF_CertificadoInspecaoAvulsa&, const std::string& texto) {
  std::string r = texto;
  for (char& c : r)
    if (c == '\r' || c == '\n') c = ' ';
  return r;
}
