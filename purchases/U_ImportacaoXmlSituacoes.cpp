// The CFOP rule of an item row and the checks of its CFOP and tax situations. A check runs before
// the value reaches the row and refuses it by a silent abort (after its message); a change runs
// after the value is in the row and decides which rate columns the clerk may edit.
#include <cmath>
#include <stdexcept>

#include "foundation/LibraryApplication.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlPesquisa.h"

namespace compras {

namespace {

constexpr const char* kReducaoNaoPermitida =
    "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!";

std::string TextoCategoria(double categoria) {
  return categoria == std::floor(categoria) ? std::to_string(static_cast<long long>(categoria)) : std::string();
}

// The tax type (CODIGO_TIPO_TRIBUTACAO) of a situation is 1; false for an empty or unregistered code.
bool TipoTributacaoUm(db::Database& base, const char* sql, const std::string& codigo) {
  if (codigo.empty()) return false;
  const db::Value v = base.Handle()->QueryValue(sql, {{"codigo", db::Value(codigo)}});
  return !v.IsNull() && v.AsFloat() == 1;
}

// The field of the same row as f.
db::Field& DaLinha(db::Field& f, const char* nome) { return f.GetDataSet().FieldByName(nome); }

}  // namespace

void ImportacaoXml::montaRegraCFOP() {
  EntradaPesquisa e;
  e.geracaoV2 = GeracaoTela() == Geracao::V2;
  e.nfe = TipoDocumentoXML.empty() ? nEspecie == "NFE" : TipoDocumentoXML == "NFe";
  if (!RxMemoryData.IsEmpty() || RxMemoryData.State() == db::DataSetState::Insert)
    e.CfopDe = RxMemoryData.FieldByName("CfopDe").AsString();
  const RegraCfop regra = defineRegraCFOP(e);
  ExisteRegraNFE = regra.ExisteRegraNFE;
  // Without a rule the last rule's list stays as it was; ExisteRegraNFE says it does not apply.
  if (regra.ExisteRegraNFE) SQLRegraCFOPNFE = regra.SQLRegraCFOPNFE;
}

void ImportacaoXml::ReducaoIcmsValidate(const std::string& texto) {
  if (texto.empty()) return;
  const std::string icms = RxMemoryData.FieldByName("IcmsPara").AsString();
  if (icms == "020" || icms == "070") return;  // the situations with a reduced base
  if (ImportacaoAutomaticaMultiCTe()) throw std::runtime_error(kReducaoNaoPermitida);
  ui::MessageDlg(kReducaoNaoPermitida, ui::mtError, ui::mbOK);
  if (RxMemoryData.State() == db::DataSetState::Browse) RxMemoryData.Edit();
  RxMemoryData.FieldByName("ReducaoIcms").Clear();
  FocaColunaItens("IcmsPara");
  ui::Abort();
}

namespace {

// The legacy screen's CFOP check: an entry nature of the supplier's side of the state line ("DE"
// within the company's state, "FE" from outside); its default IPI situation goes to the row.
void CfopLegado(ImportacaoXml& m, db::Field& f) {
  if (!m.Confere) return;
  const std::string cfop = f.AsString();
  if (cfop.empty()) return;
  db::Database& base = m.Base();
  const db::Value fornecedor = base.Handle()->QueryValue(
      "SELECT CODIGO_FORNECEDOR FROM TALVO_MAT.FORNECEDOR WHERE TALVO.SO_NUMERO(CGC) = TALVO.SO_NUMERO(:cnpj)"
      " ORDER BY CODIGO_FORNECEDOR",
      {{"cnpj", db::Value(m.CNPJEmitente)}});
  auto st = base.Handle()->Prepare(
      "SELECT N.CST_PADRAO_IPI FROM TALVO_MAT.NATUREZA_OPERACAO N"
      " WHERE N.CODIGO_NATUREZA_OPERACAO = :cfop AND N.OPERACAO = 'E'"
      "   AND N.TIPO_NATUREZA = CASE WHEN (SELECT F.UF FROM TALVO_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :fornecedor)"
      "                                 = (SELECT E.UF FROM TALVO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :empresa)"
      "                            THEN 'DE' ELSE 'FE' END");
  st.BindAll({{"cfop", db::Value(cfop)},
              {"fornecedor", fornecedor.IsNull() ? db::Value(0) : fornecedor},
              {"empresa", db::Value(m.CodigoEmpresa)}});
  if (!st.Step()) {
    Informacao("CFOP inválido.", "CFOP");
    ui::Abort();
  }
  const db::Value ipi = st.Column(0);
  if (!ipi.IsNull() && !ipi.AsString().empty()) DaLinha(f, "IpiPara").SetAsString(ipi.AsString());
}

}  // namespace

void ImportacaoXml::LigaEventosFiscais() {
  const bool v2 = GeracaoTela() == Geracao::V2;
  // The legacy screen checks the codes only: no rate column follows them.
  const bool v1 = Politica().legado;
  // The V2 screen names the document in its messages.
  const auto prefixo = [this, v2]() { return v2 ? nNF + " - " : std::string(); };
  const auto cte = [this]() { return TipoDocumentoXML == "CTe"; };

  db::Field& cfopPara = RxMemoryData.FieldByName("CfopPara");
  if (v1)
    cfopPara.OnValidate = [this](db::Field& f) { CfopLegado(*this, f); };
  else
    cfopPara.OnValidate = [this, v2](db::Field& f) {
      if (!Confere) return;  // the load writes what the document holds
      EntradaPesquisa e;
      e.geracaoV2 = v2;
      e.nfe = TipoDocumentoXML.empty() ? nEspecie == "NFE" : TipoDocumentoXML == "NFe";
      e.CfopDe = DaLinha(f, "CfopDe").AsString();
      e.CNPJEmitente = CNPJEmitente;
      e.CodigoEmpresa = CodigoEmpresa;
      e.vPermiteTrasporteInterestadual = vPermiteTrasporteInterestadual;
      e.UfDestinatario = UfDestinatario;
      e.categoriaEntrada = TextoCategoria(edt_CategoriaEntrada);
      const db::Value fornecedor = FornecedorCfop(e, Base(), false);
      montaRegraCFOP();
      const std::string cfop = f.AsString();
      if (cfop.empty() || CfopPermitido(e, defineRegraCFOP(e), fornecedor, cfop, Base())) return;
      // The CFOP against the operation may refuse the value with its own message before this one.
      validaCfopEntrada();
      ui::MessageDlg("CFOP Inválido, ou não cadastrado!", ui::mtWarning, ui::mbOK);
      ui::Abort();
    };

  db::Field& icms = RxMemoryData.FieldByName("IcmsPara");
  icms.OnValidate = [this, v1, v2, prefixo](db::Field& f) {
    if (!Confere || f.AsString().empty()) return;
    if (!Base().Handle()
             ->QueryValue("SELECT 1 FROM TALVO_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :codigo",
                          {{"codigo", db::Value(f.AsString())}})
             .IsNull())
      return;
    if (!v2 && !v1) {
      // The NF-e 4.00 screen's error box; the cell keeps the code it had, as for the other codes.
      ui::MessageDlg("ICMS inválido.", ui::mtError, ui::mbOK);
      ui::Abort();
    }
    Informacao(prefixo() + "ICMS inválido.", "ICMS");
    ui::Abort();
  };
  if (!v1) icms.OnChange = [this, cte](db::Field& f) {
    const bool editavel =
        cte() && TipoTributacaoUm(Base(),
                                  "SELECT CODIGO_TIPO_TRIBUTACAO FROM TALVO_FIS.SITUACAO_TRIBUTARIA"
                                  " WHERE CODIGO_SITUACAO_TRIBUTARIA = :codigo",
                                  f.AsString());
    // An NF-e keeps the rate the document or the mapping gave; a CT-e without tax loses it.
    if (cte() && !editavel) DaLinha(f, "AliquotaIcms").SetAsFloat(0);
    ColunaSomenteLeitura("AliquotaIcms", !editavel);
  };

  db::Field& ipi = RxMemoryData.FieldByName("IpiPara");
  ipi.OnValidate = [this, prefixo](db::Field& f) {
    if (!Confere || f.AsString().empty()) return;
    if (!Base().Handle()
             ->QueryValue("SELECT 1 FROM TALVO_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E'"
                          " AND CODIGO_SITUACAO_IPI = :codigo",
                          {{"codigo", db::Value(f.AsString())}})
             .IsNull())
      return;
    Informacao(prefixo() + "IPI inválido.", "IPI");
    ui::Abort();
  };
  if (!v1) ipi.OnChange = [this, cte](db::Field& f) {
    if (!Confere) return;
    const bool editavel =
        cte() && TipoTributacaoUm(Base(),
                                  "SELECT CODIGO_TIPO_TRIBUTACAO FROM TALVO_FIS.SITUACAO_TRIBUTARIA_IPI"
                                  " WHERE OPERACAO = 'E' AND CODIGO_SITUACAO_IPI = :codigo",
                                  f.AsString());
    if (cte() && !editavel) DaLinha(f, "AliquotaIPI").SetAsFloat(0);
    ColunaSomenteLeitura("AliquotaIPI", !editavel);
  };

  db::Field& cofins = RxMemoryData.FieldByName("CofinsPara");
  cofins.OnValidate = [this, v1, v2, prefixo](db::Field& f) {
    if (!Confere || f.AsString().empty()) return;
    auto st = Base().Handle()->Prepare(
        "SELECT ALIQ_PIS_NAO_CUMULATIVO, ALIQ_PIS_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO, ALIQ_COFINS_CUMULATIVO,"
        "       CODIGO_TIPO_TRIBUTACAO"
        "  FROM TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' AND CODIGO_SITUACAO_PIS_COFINS = :codigo");
    st.BindAll({{"codigo", db::Value(f.AsString())}});
    if (!st.Step()) {
      Informacao(prefixo() + "PIS/Cofins inválido.", "PIS/Cofins");
      ui::Abort();
    }
    if (v2 || v1) return;  // the older screens only test that the code exists
    const bool tipoUm = !st.Column(4).IsNull() && st.Column(4).AsFloat() == 1;
    // The non-cumulative rate, else the cumulative one, else 0 (a situation of tax type 1 keeps the row's).
    const auto aliquota = [&](int naoCumulativo, int cumulativo) {
      if (!st.Column(naoCumulativo).IsNull()) return st.Column(naoCumulativo);
      if (!st.Column(cumulativo).IsNull()) return st.Column(cumulativo);
      return tipoUm ? db::Value() : db::Value(0.0);
    };
    const db::Value pis = aliquota(0, 1), cof = aliquota(2, 3);
    const auto aplica = [&](const db::Value& taxa, const char* campoAliquota, const char* campoBase) {
      if (!taxa.IsNull()) DaLinha(f, campoAliquota).SetAsFloat(taxa.AsFloat());
      // A rate without a base: the base is the item's net value; the values are the mapping's to compute.
      if (DaLinha(f, campoBase).AsFloat() == 0 && DaLinha(f, campoAliquota).AsFloat() > 0)
        DaLinha(f, campoBase).SetValue(DaLinha(f, "ProdutoValorLiquido").Value());
    };
    aplica(pis, "AliquotaPis", "BaseCalculoPIS");
    aplica(cof, "AliquotaCofins", "BaseCalculoCofins");
  };
  if (!v1) cofins.OnChange = [this, v2, cte](db::Field& f) {
    const bool editavel =
        cte() && TipoTributacaoUm(Base(),
                                  "SELECT CODIGO_TIPO_TRIBUTACAO FROM TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"
                                  " WHERE OPERACAO = 'E' AND CODIGO_SITUACAO_PIS_COFINS = :codigo",
                                  f.AsString());
    if (cte() && !editavel) {
      DaLinha(f, "AliquotaCofins").SetAsFloat(0);
      DaLinha(f, "AliquotaPis").SetAsFloat(0);
    }
    // The category may let the clerk change the PIS/COFINS rates of any document.
    const bool livre = editavel || (!v2 && permiteAlterarAliqPISCOFINS);
    ColunaSomenteLeitura("AliquotaPis", !livre);
    ColunaSomenteLeitura("AliquotaCofins", !livre);
  };
}

}  // namespace compras
