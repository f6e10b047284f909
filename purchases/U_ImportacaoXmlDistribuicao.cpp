// The cost distribution of an imported invoice's direct-application items: the rows by hand, the
// account and cost-object checks, the default rows of the saves and the save's sum check.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras {

namespace {

constexpr const char* kContaNaoExiste = "Conta Contábil não existe!";
constexpr const char* kObjetoNaoExiste = "Objeto de Custo não existe!";
constexpr const char* kInformeValor = "É necessário informar o Valor! ";
constexpr const char* kTituloDistribuicao = "Distribuição de Custo";

bool EhV3(const ImportacaoXml& m) { return m.GeracaoTela() == ImportacaoXml::Geracao::V3; }

void EmEdicao(db::DataSet& d) {
  if (d.State() == db::DataSetState::Browse) d.Edit();
}

void PostaSeEditando(db::DataSet& d) {
  if (d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert) d.Post();
}

// A code read as a whole number, a text that is none counting as 0.
double NumeroOuZero(const db::Value& v) {
  if (v.IsNull()) return 0;
  long long n = 0;
  return db::TryStrToInt(Apara(v.AsString()), n) ? static_cast<double>(n) : 0;
}

// A number the database keys on, as the text its columns hold (no decimals).
std::string Inteiro(double v) { return db::FormatFloat("0", v); }

double Valor(db::DataSet& d, const char* campo) {
  db::Field* f = d.FindField(campo);
  return f ? f->AsFloat() : 0;
}

// A sum of money in whole cents (rounded half to even), so totals compare exactly.
int64_t Centavos(double v) { return std::llround(ArredondaDecimais(2, db::RoundSignificant(v)) * 100); }

std::string Dinheiro(double v) { return db::FormatFloat("0.00", ArredondaDecimais(2, db::RoundSignificant(v))); }

// A refusal of the distribution: the NF-e 4.00 screen raises it; the NF-e 3.10 screen shows it under
// "Distribuição de Custo" with the document number, then stops silently.
[[noreturn]] void Recusa(const ImportacaoXml& m, const char* texto) {
  if (EhV3(m)) throw std::runtime_error(texto);
  Informacao(m.nNF + " - " + texto, kTituloDistribuicao);
  ui::Abort();
}

// The main list's filter off, the screen told.
void DesligaFiltro(ImportacaoXml& m) {
  m.FiltroDistribuicaoAtivo = false;
  if (m.DistribuicaoAlterada) m.DistribuicaoAlterada();
}

// Appends a default row for the current item; fill sets its account, cost object and value. A refusal
// on the way leaves no half-made row behind.
template <class Preenche>
void AcrescentaPadrao(ImportacaoXml& m, Preenche preenche) {
  db::MemTable& d = m.RxMDistribuicaoCusto;
  db::MemTable& item = m.RxMemoryData;
  d.Append();
  try {
    d.FieldByName("Valor").SetAsFloat(0);
    d.FieldByName("Padrao").SetAsInteger(1);
    d.FieldByName("id_item").SetValue(item.FieldByName("id_item").Value());
    d.FieldByName("ProdutoPara").SetValue(item.FieldByName("ProdutoPara").Value());
    d.FieldByName("CodigoAlmoxarifado").SetValue(item.FieldByName("CodigoAlmoxarifado").Value());
    preenche(d);
    d.Post();
  } catch (...) {
    if (d.State() == db::DataSetState::Insert) d.Cancel();
    throw;
  }
}

// The first column of the statement's first row; false when it has none.
bool Primeira(db::Database& base, const std::string& sql, const db::Params& p, db::Value& valor) {
  auto st = base.Handle()->Prepare(sql);
  st.BindAll(p);
  if (!st.Step()) return false;
  valor = st.Column(0);
  return true;
}

}  // namespace

bool ImportacaoXml::PassaFiltroDistribuicaoAux(const db::Value& produtoPara) const {
  return NumeroOuZero(produtoPara) == CodigoProdutoAux;
}

void ImportacaoXml::LigaEventosDistribuicao() {
  db::MemTable& d = RxMDistribuicaoCusto;
  d.FieldByName("CodigoContaContabil").OnChange = [this](db::Field& f) {
    if (f.IsNull()) return;
    // The account of the company, or of the company it is a branch of. The typed account stays in
    // the field when it is refused.
    db::Value descricao;
    if (!Primeira(*base_,
                  "SELECT CC.DESCRICAO_CONTA FROM TALVO_FIS.CONTA_CONTABIL CC"
                  " WHERE CC.CONTA = :conta"
                  "   AND (CC.CODIGO_EMPRESA = :empresa"
                  "        OR CC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL FI"
                  "                                  WHERE FI.CODIGO_EMPRESA_FILIAL = :empresa))"
                  " ORDER BY CC.CODIGO_CONTA_CONTABIL",
                  {{"conta", db::Value(Inteiro(f.AsFloat()))}, {"empresa", db::Value(CodigoEmpresa)}}, descricao))
      Recusa(*this, kContaNaoExiste);
    db::MemTable& t = RxMDistribuicaoCusto;
    EmEdicao(t);
    PoeTexto(t.FieldByName("ContaContabil"), descricao.IsNull() ? std::string() : descricao.AsString());
  };
  // Of both lists: the save's copy looks the cost object up again for the main list's current row.
  const auto objetoCusto = [this](db::Field& f) {
    const std::string codigo = Apara(f.IsNull() ? std::string() : f.AsString());
    if (codigo.empty()) return;
    long long n = 0;
    db::Value descricao;
    if (!db::TryStrToInt(codigo, n) ||
        !Primeira(*base_, "SELECT DESCRICAO FROM TALVO_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :codigo",
                  {{"codigo", db::Value(static_cast<int64_t>(n))}}, descricao))
      Recusa(*this, kObjetoNaoExiste);
    db::MemTable& t = RxMDistribuicaoCusto;
    EmEdicao(t);
    PoeTexto(t.FieldByName("ObjetoCusto"), descricao.IsNull() ? std::string() : descricao.AsString());
  };
  d.FieldByName("CodigoObjetoCusto").OnChange = objetoCusto;
  RxMDistribuicaoCustoAux.FieldByName("CodigoObjetoCusto").OnChange = objetoCusto;
  db::DataSet::Event anterior = d.BeforePost;
  d.BeforePost = [this, anterior](db::DataSet& t) {
    if (anterior) anterior(t);
    if (t.FieldByName("Valor").AsFloat() != 0 || t.FieldByName("CodigoContaContabil").AsFloat() <= 0) return;
    if (EhV3(*this)) throw std::runtime_error(kInformeValor);
    ui::MessageDlg(kInformeValor, ui::mtError, ui::mbOK);
    ui::Abort();
  };
}

void ImportacaoXml::IncluiDistribuicao() {
  db::MemTable& item = RxMemoryData;
  if (item.IsEmpty()) return;
  PostaSeEditando(item);
  db::MemTable& d = RxMDistribuicaoCusto;
  PostaSeEditando(d);
  d.Append();
  d.FieldByName("Valor").SetAsFloat(0);
  d.FieldByName("id_item").SetValue(item.FieldByName("id_item").Value());
  d.FieldByName("ProdutoPara").SetValue(item.FieldByName("ProdutoPara").Value());
  d.FieldByName("CodigoAlmoxarifado").SetValue(item.FieldByName("CodigoAlmoxarifado").Value());
  d.Post();
}

void ImportacaoXml::ExcluiDistribuicao() {
  db::MemTable& d = RxMDistribuicaoCusto;
  if (d.IsEmpty()) return;
  if (d.State() == db::DataSetState::Insert) {
    d.Cancel();
    return;
  }
  if (d.State() == db::DataSetState::Edit) d.Cancel();
  d.Delete();
}

void ImportacaoXml::PesquisaColunaDistribuicao(const std::string& campo) {
  const bool conta = campo == "CodigoContaContabil";
  if (!conta && campo != "CodigoObjetoCusto") return;
  db::MemTable& d = RxMDistribuicaoCusto;
  if (d.IsEmpty() && d.State() != db::DataSetState::Insert) return;
  const std::string codigo = pesquisaCampo(conta ? 8 : 9);
  if (codigo.empty()) return;
  EmEdicao(d);
  if (conta) {
    double n = 0;
    if (!db::TryStrToFloat(codigo, n)) return;
    d.FieldByName(campo).SetAsFloat(n);
  } else {
    d.FieldByName(campo).SetAsString(codigo);
  }
}

void ImportacaoXml::RemoveDistribuicaoPadrao() {
  db::MemTable& d = RxMDistribuicaoCusto;
  if (d.State() == db::DataSetState::Insert) d.Cancel();
  PostaSeEditando(d);
  for (d.First(); !d.Eof();) {
    if (d.FieldByName("Padrao").AsInteger() == 1)
      d.Delete();  // the next row becomes current
    else
      d.Next();
  }
}

void ImportacaoXml::geraDistribuicaoOrdensCompra() {
  DesligaFiltro(*this);
  db::MemTable& d = RxMDistribuicaoCusto;
  db::MemTable& item = RxMemoryData;
  PostaSeEditando(d);
  bool ordens = false;
  for (const std::string& l : Memo_OrdemCompra) ordens = ordens || !Apara(l).empty();
  // The clerk's or the item-level split's rows stand: the orders only fill an empty distribution.
  if (!d.IsEmpty() || !ordens || item.IsEmpty()) return;
  verificaOrdemCompraDireta();
  PostaSeEditando(item);
  const int inicio = item.RecNo();
  for (int linha = 1; linha <= item.RecordCount(); ++linha) {
    item.SetRecNo(linha);
    if (item.FieldByName("AplicacaoDireta").AsInteger() != 1) continue;
    long long material = 0;
    if (!db::TryStrToInt(Apara(item.FieldByName("ProdutoPara").AsString()), material)) continue;
    AbreRateioCusto(static_cast<double>(material), ordemCompraDireta != 0);
    AcrescentaRateioCusto(true);
    Q_RateioCusto.Close();
  }
  if (inicio >= 1 && inicio <= item.RecordCount()) item.SetRecNo(inicio);
  DesligaFiltro(*this);
}

void ImportacaoXml::geraDistribuicaoMultiCte() {
  if (!EhV3(*this) || !ImportacaoAutomaticaMultiCTe()) return;
  DesligaFiltro(*this);
  db::MemTable& item = RxMemoryData;
  if (item.IsEmpty()) return;
  PostaSeEditando(item);
  item.First();
  AcrescentaPadrao(*this, [this, &item](db::MemTable& d) {
    d.FieldByName("CodigoContaContabil").SetAsFloat(MultiCte_CONTA);
    PoeTexto(d.FieldByName("ContaContabil"), MultiCte_DESCR_CONTA_CONTABIL_MC);
    if (MultiCte_OBJETO_CUSTO > 0) d.FieldByName("CodigoObjetoCusto").SetAsString(Inteiro(MultiCte_OBJETO_CUSTO));
    PoeTexto(d.FieldByName("ObjetoCusto"), MultiCte_DESCR_OBJETO_CUSTO_MC);
    d.FieldByName("Valor").SetAsFloat(ArredondaDecimais(2, Valor(item, "ProdutoValor")));
  });
}

void ImportacaoXml::geraDistribuicaoFrete() {
  if (!EhV3(*this) || !q_CategoriaEntrada.Active() || q_CategoriaEntrada.IsEmpty()) return;
  if (q_CategoriaEntrada.FieldByName("FRETE").AsInteger() != 1) return;
  db::MemTable& item = RxMemoryData;
  if (item.IsEmpty()) return;
  PostaSeEditando(item);
  double total = 0;
  for (item.First(); !item.Eof(); item.Next()) total += Valor(item, "ProdutoValorLiquido");
  DesligaFiltro(*this);
  item.First();
  const db::Value objetoFrete = q_CategoriaEntrada.FieldByName("OBJETO_CUSTO_FRETE").Value();
  const auto poeObjeto = [&objetoFrete](db::MemTable& d) {
    if (!objetoFrete.IsNull()) d.FieldByName("CodigoObjetoCusto").SetAsString(Inteiro(objetoFrete.AsFloat()));
  };

  if (q_CategoriaEntrada.FieldByName("OBTER_CONTA_DOC_REFERENCIADO").AsInteger() != 0) {
    // The freight is charged like the goods it carried: the stock account of each item of the
    // referenced purchase invoice, by that item's share of the invoice.
    db::MemTable& doc = RxMemoryDocRelacionados;
    if (doc.IsEmpty() || doc.FindField("tipo_doc") == nullptr) return;
    const std::string tipo = doc.FieldByName("tipo_doc").AsString();
    if (tipo.empty() || tipo[0] != 'E') return;
    db::Query q(base_);
    q.Name = "Q_RateioFrete";
    q.SQL().Add(
        "SELECT CC.CONTA, IE.VALOR_TOTAL VALOR_ITEM, NE.VALOR_TOTAL VALOR_NOTA"
        "  FROM TALVO_MAT.NOTA_ENTRADA NE"
        "  JOIN TALVO_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA"
        "  JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IE.CODIGO_MATERIAL"
        "  LEFT JOIN TALVO_MAT.GRUPO_CONTA_CONTABIL G ON G.CODIGO_EMPRESA = NE.CODIGO_EMPRESA"
        "   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO"
        "  LEFT JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = G.CONTA_ESTOQUE"
        " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :nota AND NE.CODIGO_EMPRESA = :empresa"
        " ORDER BY IE.SEQUENCIAL_ITEM_ENTRADA");
    q.ParamByName("nota").SetValue(doc.FieldByName("sequencial_nota").Value());
    q.ParamByName("empresa").SetValue(db::Value(CodigoEmpresa));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const double nota = q.FieldByName("VALOR_NOTA").AsFloat();
      const double perc = nota == 0 ? 0 : q.FieldByName("VALOR_ITEM").AsFloat() / nota * 100;
      // An item whose group has no stock account is checked as account 0 and refused.
      double conta = 0;
      if (!db::TryStrToFloat(Apara(q.FieldByName("CONTA").AsString()), conta)) conta = 0;
      AcrescentaPadrao(*this, [&](db::MemTable& d) {
        d.FieldByName("CodigoContaContabil").SetAsFloat(conta);
        poeObjeto(d);
        d.FieldByName("Valor").SetAsFloat(ArredondaDecimais(2, db::RoundSignificant(total * perc / 100)));
      });
    }
    return;
  }
  // One row of the whole freight on the category's account; a category without one is refused on
  // account 0 (unless an account numbered 0 exists).
  const db::Value empenho = q_CategoriaEntrada.FieldByName("EMPENHO_FRETE").Value();
  AcrescentaPadrao(*this, [&](db::MemTable& d) {
    d.FieldByName("CodigoContaContabil").SetAsFloat(empenho.IsNull() ? 0 : empenho.AsFloat());
    poeObjeto(d);
    d.FieldByName("Valor").SetAsFloat(ArredondaDecimais(2, db::RoundSignificant(total)));
  });
}

void ImportacaoXml::CopiaDistribuicaoAux() {
  db::MemTable& d = RxMDistribuicaoCusto;
  db::MemTable& aux = RxMDistribuicaoCustoAux;
  PostaSeEditando(d);
  aux.EmptyTable();
  DesligaFiltro(*this);
  for (d.First(); !d.Eof(); d.Next()) {
    aux.Append();
    for (const char* campo : {"id_item", "ProdutoPara", "CodigoAlmoxarifado", "CodigoContaContabil", "ContaContabil",
                              "CodigoObjetoCusto", "ObjetoCusto", "Valor", "Padrao"}) {
      const db::Value v = d.FieldByName(campo).Value();
      if (v.IsNull()) continue;
      aux.FieldByName(campo).SetValue(v);
    }
    aux.Post();
    // The cost object's look-up ran for this row again: it is posted again, value check included.
    PostaSeEditando(d);
  }
}

void ImportacaoXml::VerificaSomaDistribuicao() {
  db::MemTable& item = RxMemoryData;
  db::MemTable& aux = RxMDistribuicaoCustoAux;
  PostaSeEditando(item);
  const auto somaDistribuicao = [&](double material) {
    CodigoProdutoAux = material;
    double s = 0;
    for (aux.First(); !aux.Eof(); aux.Next())
      if (PassaFiltroDistribuicaoAux(aux.FieldByName("ProdutoPara").Value())) s += aux.FieldByName("Valor").AsFloat();
    return s;
  };
  const int inicio = item.RecNo();
  struct Linha {
    std::string material;
    bool direta;
    double liquido, icmsSt;
  };
  std::vector<Linha> linhas;
  for (item.First(); !item.Eof(); item.Next())
    linhas.push_back({Apara(item.FieldByName("ProdutoPara").AsString()),
                      item.FieldByName("AplicacaoDireta").AsInteger() == 1, Valor(item, "ProdutoValorLiquido"),
                      Valor(item, "ValorIcmsST")});
  if (inicio >= 1 && inicio <= item.RecordCount()) item.SetRecNo(inicio);

  if (EhV3(*this)) {
    // Each direct-application material once: all its items (ST included) against its rows.
    std::vector<std::string> vistos;
    for (const Linha& l : linhas) {
      if (!l.direta || std::find(vistos.begin(), vistos.end(), l.material) != vistos.end()) continue;
      vistos.push_back(l.material);
      double itens = 0;
      for (const Linha& o : linhas)
        if (o.material == l.material) itens += o.liquido + o.icmsSt;
      const double distribuido = somaDistribuicao(NumeroOuZero(db::Value(l.material)));
      if (Centavos(itens) != Centavos(distribuido))
        throw std::runtime_error(nNF + " - Valor da Distribuição Financeira " + Dinheiro(distribuido) +
                                 " não confere com os itens da nota. Item:" + l.material + " = " + Dinheiro(itens));
    }
    return;
  }
  // The NF-e 3.10 screen walks the items by material: a material's items from its first direct one on.
  std::stable_sort(linhas.begin(), linhas.end(),
                   [](const Linha& a, const Linha& b) { return a.material < b.material; });
  for (size_t i = 0; i < linhas.size();) {
    size_t fim = i;
    while (fim < linhas.size() && linhas[fim].material == linhas[i].material) ++fim;
    size_t j = i;
    while (j < fim && !linhas[j].direta) ++j;
    if (j < fim) {
      double itens = 0;
      for (size_t k = j; k < fim; ++k) itens += linhas[k].liquido;
      long long material = 0;
      // The screen's conversion of the code: one that is no number fails here.
      if (!db::TryStrToInt(linhas[i].material, material))
        throw db::ConversionError("\"" + linhas[i].material + "\" não é um código de material válido.");
      if (Centavos(itens) != Centavos(somaDistribuicao(static_cast<double>(material)))) {
        ui::MessageDlg("Valor da Distribuição Financeira não confere com os itens da nota. Item:" + linhas[i].material,
                       ui::mtWarning, ui::mbOK);
        ui::Abort();
      }
    }
    i = fim;
  }
}

}  // namespace compras
