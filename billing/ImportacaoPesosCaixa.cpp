#include "billing/ImportacaoPesosCaixa.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/sys/Settings.h"
#include "foundation/NumeroDigitado.h"

namespace {

std::string Campo(const std::string& linha, size_t posicao, size_t tamanho) {
  if (linha.size() < posicao) return {};
  std::string v = linha.substr(posicao - 1, tamanho);
  const auto naoBranco = [](unsigned char ch) { return !std::isspace(ch); };
  v.erase(v.begin(), std::find_if(v.begin(), v.end(), naoBranco));
  v.erase(std::find_if(v.rbegin(), v.rend(), naoBranco).base(), v.end());
  return v;
}

bool SoDigitos(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char ch) { return std::isdigit(ch); });
}

int Inteiro(const std::string& s, const char* oque) {
  if (!SoDigitos(s)) throw ELinhaCaixaInvalida(std::string(oque) + " inválido: \"" + s + "\"");
  return std::stoi(s);
}

// "1234,567" (or without decimals) read with the C locale.
double Decimal(const std::string& s, const char* oque) {
  std::string t = s;
  std::replace(t.begin(), t.end(), ',', '.');
  double v = 0;
  const bool ok = db::TryStrToFloat(t, v);
  if (!ok || t.empty() || t.find_first_not_of("0123456789.") != std::string::npos)
    throw ELinhaCaixaInvalida(std::string(oque) + " inválido: \"" + s + "\"");
  return v;
}

struct ItemLotes {
  db::Value item, produto;
  std::set<std::string> lotes;  // the lot texts stored (or imported now)
};

}  // namespace

TCaixaPesada LeLinhaCaixa(const std::string& bruta) {
  std::string linha = bruta;
  if (!linha.empty() && linha.back() == '\r') linha.pop_back();
  if (linha.size() < 75) throw ELinhaCaixaInvalida("linha com " + std::to_string(linha.size()) + " caracteres, "
                                                   "esperados ao menos 75");
  TCaixaPesada c;
  c.pedido = Inteiro(Campo(linha, 1, 6), "pedido");
  const std::string caixaA = Campo(linha, 8, 8), caixaB = Campo(linha, 17, 3);
  c.codigoProduto = Campo(linha, 29, 4);
  const int produto = Inteiro(c.codigoProduto, "produto");
  const std::string peso = Campo(linha, 39, 8);
  if (peso.size() != 8 || peso[4] != ',' || !SoDigitos(peso.substr(0, 4)) || !SoDigitos(peso.substr(5)))
    throw ELinhaCaixaInvalida("peso inválido: \"" + peso + "\" (esperado 9999,999)");
  c.peso = Decimal(peso, "peso");
  c.pesoEmbalagem = Decimal(Campo(linha, 48, 7), "peso da embalagem");
  c.quantidade = Inteiro(Campo(linha, 56, 3), "quantidade");
  const std::string ano = Campo(linha, 63, 4), mes = Campo(linha, 67, 2), dia = Campo(linha, 69, 2);
  const int a = Inteiro(ano, "ano"), m = Inteiro(mes, "mês"), d = Inteiro(dia, "dia");
  const int h = Inteiro(Campo(linha, 72, 2), "hora"), mi = Inteiro(Campo(linha, 74, 2), "minuto");
  if (!db::IsValidDate(a, m, d) || h > 23 || mi > 59)
    throw ELinhaCaixaInvalida("data de produção inválida: " + dia + "/" + mes + "/" + ano);
  if (caixaA != "00000000") {
    c.numeroCaixa = caixaA + caixaB;
  } else {
    // the box without number: 9, the product and the weight's first digits
    const std::string pesoMil = db::FormatFloat("0000000", std::round(c.peso * 1000));
    c.numeroCaixa = "9" + db::FormatFloat("0000", produto) + pesoMil.substr(0, 6);
  }
  c.idLote = c.numeroCaixa + "000000000" + c.codigoProduto + peso.substr(0, 4) + peso.substr(5) + "0" +
             ano.substr(ano.size() - 2) + mes + dia;
  c.dataProducao = db::EncodeDate(a, m, d) + (h * 60 + mi) / 1440.0;
  return c;
}

std::string PastaPesosCaixa() {
  const std::string pasta = sys::DeploymentSetting("pastaPesosCaixa");
  return pasta.empty() ? QDir::tempPath().toStdString() : pasta;
}

std::string NomeArquivoPesosPedido(double pedido) {
  return db::FormatFloat("000000", pedido) + ".EXP";
}

std::string ArquivoPesosPedido(const std::string& pasta, double pedido) {
  return QDir(QString::fromStdString(pasta)).filePath(QString::fromStdString(NomeArquivoPesosPedido(pedido))).toStdString();
}

TResultadoImportacaoPesos ImportaPesosCaixa(db::Connection& c, const std::vector<double>& pedidos,
                                            const std::string& pasta, double agora,
                                            const std::function<void(const std::string&)>& etapa) {
  TResultadoImportacaoPesos r;
  const bool propria = !c.InTransaction();
  if (propria) c.StartTransaction();
  try {
    auto item = c.Prepare(
        "SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO FROM TALVO_VEN.ITEM_PEDIDO IP"
        "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
        " WHERE IP.SEQUENCIAL_PEDIDO = :pedido AND P.CODIGO_PRODUTO = :produto");
    auto existe = c.Prepare("SELECT ID_LOTE FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :item");
    auto insere = c.Prepare(
        "INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, ID_LOTE,"
        " PESO, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM)"
        " VALUES (TALVO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, :item, :pedido, :lote, :peso, :caixa, :producao, :produto,"
        " :quantidade, :agora, :embalagem)");
    for (double pedido : pedidos) {
      const std::string nome = NomeArquivoPesosPedido(pedido);
      std::ifstream arquivo(ArquivoPesosPedido(pasta, pedido), std::ios::binary);
      if (!arquivo) throw std::runtime_error("Arquivo: (" + nome + ") para importação não Encontrado!!!");
      std::map<std::string, ItemLotes> itens;  // by product code as read
      std::string linha;
      int numero = 0;
      while (std::getline(arquivo, linha)) {
        ++numero;
        if (linha.find_first_not_of(" \r\t") == std::string::npos) continue;
        auto falha = [&](const std::string& texto) {
          return std::runtime_error("Arquivo " + nome + ", linha " + std::to_string(numero) + ": " + texto);
        };
        TCaixaPesada cx;
        try {
          cx = LeLinhaCaixa(linha);
        } catch (const ELinhaCaixaInvalida& e) {
          throw falha(e.what());
        }
        if (cx.pedido != pedido)
          throw falha("a caixa é do pedido " + db::FormatFloat("0", cx.pedido) + ", não do pedido do arquivo");
        // The order's item of the product and the lots it already has, read once.
        auto achado = itens.find(cx.codigoProduto);
        if (achado == itens.end()) {
          item.Reset();
          item.BindAll({{"pedido", pedido}, {"produto", cx.codigoProduto}});
          if (!item.Step()) throw falha("o pedido não possui o produto " + cx.codigoProduto);
          ItemLotes novo{item.Column(0), item.Column(1), {}};
          existe.Reset();
          existe.BindAll({{"item", novo.item}});
          while (existe.Step()) novo.lotes.insert(existe.Column(0).IsNull() ? std::string() : existe.Column(0).AsString());
          achado = itens.emplace(cx.codigoProduto, std::move(novo)).first;
        }
        const db::Value seqItem = achado->second.item, seqProduto = achado->second.produto;
        if (!achado->second.lotes.insert(cx.idLote).second) {
          ++r.ignoradas;
          continue;
        }
        insere.Reset();
        insere.BindAll({{"item", seqItem},
                        {"pedido", pedido},
                        {"lote", cx.idLote},
                        {"peso", cx.peso},
                        {"caixa", cx.numeroCaixa},
                        {"producao", cx.dataProducao},
                        {"produto", seqProduto},
                        {"quantidade", cx.quantidade},
                        {"agora", agora},
                        {"embalagem", cx.pesoEmbalagem}});
        insere.Step();
        ++r.importadas;
      }
    }
    // Every item of each order is expedited and takes its quantities from its lots.
    if (etapa) etapa("Atualizando dados nos pedidos...");
    for (double pedido : pedidos) {
      std::vector<db::Value> itens;
      auto q = c.Prepare("SELECT SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido");
      q.Bind("pedido", pedido);
      while (q.Step()) itens.push_back(q.Column(0));
      for (const db::Value& i : itens) {
        c.ExecuteWith("UPDATE TALVO_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = :item", {{"item", i}});
        c.ExecuteWith("BEGIN TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(:item); END;", {{"item", i}});
      }
    }
    if (propria) c.Commit();
  } catch (...) {
    if (propria && c.InTransaction()) c.Rollback();
    throw;
  }
  return r;
}
