#include "purchases/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

#include <string>

#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/FieldDataLink.h"

TF_Nota_Entrada_Detalhe_Item_RegrasImposto* F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;

namespace {

struct Coluna {
  const char* campo;
  const char* titulo;
  int largura;
};

// One read-only input per column, captions above, in a row of the group.
void Colunas(ui::Component* dono, ui::GroupBox* grupo, db::DataSource* fonte, const char* prefixo,
             std::initializer_list<Coluna> colunas) {
  int x = 8;
  for (const Coluna& c : colunas) {
    const std::string nome = std::string(prefixo) + c.campo;
    new ui::Label(dono, "lbl" + nome, grupo, c.titulo, QRect(x, 18, c.largura, 14));
    auto* e = new ui::DBEdit(dono, nome, grupo);
    e->SetBounds(x, 33, c.largura, 21);
    e->SetReadOnly(true);
    e->SetTabStop(false);
    e->SetField(ui::BindField(fonte, c.campo));
    x += c.largura + 6;
  }
}

}  // namespace

TF_Nota_Entrada_Detalhe_Item_RegrasImposto::TF_Nota_Entrada_Detalhe_Item_RegrasImposto(ui::Component* owner)
    : ui::Form(owner, "F_Nota_Entrada_Detalhe_Item_RegrasImposto") {
  SetCaption("Regras de Impostos");
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetBorderIcons(ui::biSystemMenu);
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(760, 270);
  for (db::Query* q : {&Q_RegraICMS, &Q_RegraIPI, &Q_RegraPisCofins}) q->SetDatabase(&DataModule_Library->Database1);
  Q_RegraICMS.SQL().SetText(
      "SELECT /*PRG #1757*/ R.* FROM TALVO_FIS.PARAMETRO_IMP_ENT_ICMS R"
      " WHERE R.ID_PARAMETRO_IMP_ENT_ICMS = :ID_PARAMETRO_IMP_ENT_ICMS");
  Q_RegraIPI.SQL().SetText(
      "SELECT /*PRG #1757*/ R.* FROM TALVO_FIS.PARAMETRO_IMP_ENT_IPI R"
      " WHERE R.ID_PARAMETRO_IMP_ENT_IPI = :ID_PARAMETRO_IMP_ENT_IPI");
  Q_RegraPisCofins.SQL().SetText(
      "SELECT /*PRG #1757*/ R.* FROM TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS R"
      " WHERE R.ID_PARAMETRO_IMP_ENT_PISCOFINS = :ID_PARAMETRO_IMP_ENT_PISCOFINS");
  auto grupo = [this](const char* nome, const char* titulo, int y) {
    auto* g = new ui::GroupBox(this, nome, this);
    g->SetCaption(titulo);
    g->SetBounds(8, y, 744, 64);
    return g;
  };
  gbICMS = grupo("gbICMS", "ICMS", 6);
  Colunas(this, gbICMS, &DS_RegraICMS, "edtIcms",
          {{"ID_PARAMETRO_IMP_ENT_ICMS", "Regra", 50},
           {"UF_ORIGEM", "UF Origem", 60},
           {"UF_DESTINO", "UF Destino", 60},
           {"CODIGO_NATUREZA_OPERACAO", "CFOP", 50},
           {"CODIGO_SITUACAO_TRIBUTARIA", "CST", 40},
           {"ALIQUOTA", "% ICMS", 50},
           {"ALIQUOTA_REDUCAO", "% Redução", 60},
           {"ALIQUOTA_DIFERIMENTO", "% Diferido", 60},
           {"PERC_ST_INTERNO", "% ST Interno", 70},
           {"PERC_ST_MVA", "% MVA", 50},
           {"PERC_ST_REDUCAO", "% Red. ST", 60},
           {"DIFAL_FORMA_CALCULO", "Forma DIFAL", 70}});
  gbIPI = grupo("gbIPI", "IPI", 76);
  Colunas(this, gbIPI, &DS_RegraIPI, "edtIpi",
          {{"ID_PARAMETRO_IMP_ENT_IPI", "Regra", 50},
           {"ID_ENTIDADE", "Entidade", 70},
           {"CODIGO_SITUACAO_TRIBUTARIA", "CST", 40},
           {"ALIQUOTA", "% IPI", 50},
           {"CREDITA_IPI", "Credita", 50}});
  gbPisCofins = grupo("gbPisCofins", "PIS/COFINS", 146);
  Colunas(this, gbPisCofins, &DS_RegraPisCofins, "edtPisCofins",
          {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", "Regra", 50},
           {"CODIGO_SITUACAO_TRIBUTARIA", "CST", 40},
           {"CODIGO_BASE_CREDITO", "Base Crédito", 80},
           {"CODIGO_TIPO_CREDITO", "Tipo Crédito", 80},
           {"ALIQUOTA_PIS", "% PIS", 50},
           {"ALIQUOTA_COFINS", "% COFINS", 60},
           {"CREDITO_PRESUMIDO", "Presumido", 70},
           {"CREDITA_PIS", "Credita PIS", 70},
           {"CREDITA_COFINS", "Credita COFINS", 90}});
  pnBotoes = new ui::Panel(this, "pnBotoes", this);
  pnBotoes->SetBounds(0, 222, 760, 48);
  btnFechar = new ui::Button(this, "btnFechar", pnBotoes);
  btnFechar->SetCaption("&Fechar");
  btnFechar->SetBounds(340, 10, 80, 26);
  btnFechar->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_RegrasImposto::btnFecharClick);
  OnShow = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow);
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow(ui::Component*) {
  const struct {
    db::Query* q;
    const char* chave;
    double id;
  } regras[] = {{&Q_RegraICMS, "ID_PARAMETRO_IMP_ENT_ICMS", IdRegraICMS},
                {&Q_RegraIPI, "ID_PARAMETRO_IMP_ENT_IPI", IdRegraIPI},
                {&Q_RegraPisCofins, "ID_PARAMETRO_IMP_ENT_PISCOFINS", IdRegraPisCofins}};
  for (const auto& r : regras) {
    r.q->Close();
    r.q->ParamByName(r.chave).SetAsFloat(r.id);
    r.q->Open();
  }
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::ChamaTela(double idIcms, double idIpi, double idPisCofins) {
  IdRegraICMS = idIcms;
  IdRegraIPI = idIpi;
  IdRegraPisCofins = idPisCofins;
  ShowModal();
  for (db::Query* q : {&Q_RegraICMS, &Q_RegraIPI, &Q_RegraPisCofins}) q->Close();
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::btnFecharClick(ui::Component*) { Close(); }
