#include "services/U_IntegracaoMonitoramento.h"

#include <QCoreApplication>
#include <QColor>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Controls.h"
#include "services/Webhooks_API_Conn.h"

namespace {

namespace ct = net::contract;

std::string Apara(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
int Inteiro(const db::Value& v) { return v.IsNull() ? 0 : static_cast<int>(std::llround(v.AsFloat())); }
std::string InteiroTexto(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

// A column's value as the wire's decimal, at the column's scale.
ct::Decimal Decimal(const db::Value& v, int escala) { return ct::Decimal::FromValue(v.IsNull() ? 0.0 : v.AsFloat(), escala); }

// A coordinate kept as text: 0 when empty; a text that is no number raises.
ct::Decimal Coordenada(const std::string& texto, const char* oque) {
  std::string t = Apara(texto);
  if (t.empty()) return ct::Decimal::FromScaled(0, 0);
  std::replace(t.begin(), t.end(), ',', '.');
  const auto d = ct::Decimal::Parse(t);
  if (!d) throw std::runtime_error(std::string(oque) + " inválida: \"" + Apara(texto) + "\".");
  return *d;
}

// The database's local date-time as the wire's UTC time, so the clock time
// goes out unchanged with the "Z".
ct::DateTime DataUtc(db::TDateTime t) {
  const db::DateParts p = db::DecodeDateTime(t);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", p.year, p.month, p.day, p.hour, p.minute,
                p.second, p.msec);
  const auto d = ct::DateTime::Parse(buf);
  if (!d) throw std::runtime_error(std::string("Data inválida: ") + buf);
  return *d;
}

std::optional<db::TDateTime> Data(const db::Value& v) {
  if (v.IsNull()) return std::nullopt;
  return v.AsFloat();
}

// Rows of a statement by column name (upper case).
struct Linha {
  std::map<std::string, db::Value> c;
  const db::Value& operator[](const std::string& n) const {
    static const db::Value nulo;
    const auto i = c.find(n);
    return i == c.end() ? nulo : i->second;
  }
};

std::vector<Linha> Linhas(db::Connection& s, const std::string& sql, const db::Params& p) {
  db::Statement q = s.Prepare(sql);
  q.BindAll(p);
  std::vector<Linha> out;
  while (q.Step()) {
    Linha l;
    for (int i = 0; i < q.ColumnCount(); ++i) {
      std::string n = q.ColumnName(i);
      std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
      l.c[n] = q.Column(i);
    }
    out.push_back(std::move(l));
  }
  return out;
}

constexpr const char* kViagem = R"SQL(
SELECT R.SEQUENCIAL_ROMANEIO, E.CGC CNPJ_UNIDADE, R.SEQUENCIAL_TRANSPORTADORA, CD.CODIGO_MUNICIPIO_IBGE,
       R.SEQUENCIAL_REGIAO_VENDA, RV.NOME DESTINO, P.TEMPERATURA_MINIMA, P.TEMPERATURA_MAXIMA, F.NOME MOTORISTA,
       R.PLACA_VEICULO, EN.FONE, P.TIPO_MONITORAMENTO, PE.PESO_BRUTO, NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) TRANSBORDO
  FROM TALVO_VEN.ROMANEIO R
  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  JOIN TALVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA
  JOIN TALVO_FIN.CEP C ON C.CEP = E.CEP
  JOIN TALVO_FIN.CIDADE CD ON CD.ID_CIDADE = C.CODIGO_CIDADE
  JOIN TALVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN TALVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE
  LEFT JOIN TALVO_PEC.PESAGEM PE ON PE.ID_PESAGEM = R.ID_PESAGEM
 WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio
)SQL";

// The approved invoices of the load list's orders (or of its transshipment
// children's), each with its stop's columns: the order's delivery point's,
// else its client's. A representative may be missing.
constexpr const char* kNotas = R"SQL(
SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SERIE, N.PESO_BRUTO, N.PESO_LIQUIDO, N.VALOR_TOTAL,
       N.OBSERVACOES_CORPO, N.OBSERVACOES_ADICIONAIS, NVL(PD.DATA_ENTREGA, N.DATA_SAIDA) DATA_PREVISTA,
       PD.SEQUENCIAL_PEDIDO, PD.ORDEM_CARREGAMENTO, PD.CODIGO_REPRESENTANTE, PD.SEQUENCIAL_LOCAL_ENTREGA,
       C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.CGC, L.CODIGO_LOCAL,
       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LATITUDE ELSE L.LATITUDE END LATITUDE,
       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LONGITUDE ELSE L.LONGITUDE END LONGITUDE,
       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.ENDERECO ELSE L.ENDERECO END ENDERECO,
       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.NUMERO ELSE L.NUMERO END NUMERO,
       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.BAIRRO ELSE L.BAIRRO END BAIRRO,
       CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CIDADE ELSE L.CIDADE END CIDADE,
       RP.RAZAO_SOCIAL NOME_VENDEDOR, RP.FONE FONE_VENDEDOR, RP.E_MAIL EMAIL_VENDEDOR
  FROM TALVO_MAT.NOTA_SAIDA N
  JOIN TALVO_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
  JOIN TALVO_VEN.ROMANEIO RN ON RN.SEQUENCIAL_ROMANEIO = PD.SEQUENCIAL_ROMANEIO
  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = PD.CODIGO_CLIENTE
  LEFT JOIN TALVO_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = PD.SEQUENCIAL_LOCAL_ENTREGA
  LEFT JOIN TALVO_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = PD.CODIGO_REPRESENTANTE
 WHERE N.SITUACAO = 'I' AND )SQL";
constexpr const char* kNotasDoRomaneio = "RN.SEQUENCIAL_ROMANEIO = :sequencial_romaneio ORDER BY N.SEQUENCIAL_NOTA_SAIDA";
constexpr const char* kNotasDosTransbordos =
    "RN.SEQUENCIAL_ROMANEIO_MESTRE = :sequencial_romaneio AND NVL(RN.TRANSBORDO_CARGA, 0) = 1"
    " ORDER BY N.SEQUENCIAL_NOTA_SAIDA";

constexpr const char* kItens = R"SQL(
SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, U.DESCRICAO UNIDADE, I.QUANTIDADE, I.VALOR_UNITARIO, I.PESO,
       I.SEQUENCIAL_PRODUTO
  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I
  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  LEFT JOIN TALVO_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = NVL(I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA)
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
 ORDER BY I.ID_ITEM_SAIDA_PRODUTO
)SQL";

// The batch summary of each product of an order: one row per item and batch
// link; a row whose gross-weight inputs are empty drops out of that sum.
constexpr const char* kLotes = R"SQL(
SELECT IP.SEQUENCIAL_PRODUTO, MIN(LE.DATA_PRODUCAO) FABRICADO, MIN(LE.DATA_VALIDADE) VALIDADE,
       SUM(NVL(IL.PESO, 0)) PESO_VINCULADO,
       SUM(CASE WHEN IP.MODO_EMBARQUE = 'B' THEN IP.QUANTIDADE_PESO_BRUTO
                ELSE NVL(IP.QUANTIDADE_PESO, 0) +
                     CASE WHEN PR.TIPO_CLASSIFICACAO = 'CCO' THEN 0
                          ELSE (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(EM.PESO, 0)
                                + NVL(PR.TARA_PRODUCAO, 0)) * IP.QUANTIDADE_FATURAR END END) PESO_EXPEDIDO,
       SUM(LE.TARA_TOTAL) TARA1,
       SUM(NVL(LE.QUANTIDADE, 0) * NVL(PR.EMBALAGEM_INDIVIDUAL, 0) + NVL(EM.PESO, 0) + NVL(PR.EMBALAGEM_COLETIVA, 0)) TARA2
  FROM TALVO_VEN.ITEM_PEDIDO IP
  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
  LEFT JOIN TALVO_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = PR.ID_EMBALAGEM
  LEFT JOIN TALVO_VEN.ITEM_PEDIDO_LOTE IL ON IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
  LEFT JOIN TALVO_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IL.ID_ITEM_PEDIDO_LOTE
 WHERE IP.SEQUENCIAL_PEDIDO = :sequencial_pedido
 GROUP BY IP.SEQUENCIAL_PRODUTO
)SQL";

struct Lote {
  std::optional<db::TDateTime> fabricado, validade;
  double pesoBruto = 0;
};

std::map<long long, Lote> LotesDoPedido(db::Connection& s, double pedido) {
  std::map<long long, Lote> out;
  for (const Linha& l : Linhas(s, kLotes, {{"sequencial_pedido", db::Value(pedido)}})) {
    Lote b;
    b.fabricado = Data(l["FABRICADO"]);
    b.validade = Data(l["VALIDADE"]);
    const double vinculado = l["PESO_VINCULADO"].AsFloat();
    if (vinculado == 0) b.pesoBruto = l["PESO_EXPEDIDO"].AsFloat();
    else b.pesoBruto = (l["TARA1"].IsNull() ? l["TARA2"].AsFloat() : l["TARA1"].AsFloat()) + vinculado;
    out[l["SEQUENCIAL_PRODUTO"].AsInteger()] = b;
  }
  return out;
}

struct Parada {
  std::string chave;
  int sequencia = 0;
  std::vector<const Linha*> notas;
};

constexpr const char* kUmEspaco = " ";

}  // namespace

void MontaViagemMonitoramento(sivirafull::Viagem& viagem, double sequencialRomaneio, db::Connection& sessao) {
  const db::Params chave = {{"sequencial_romaneio", db::Value(sequencialRomaneio)}};
  const std::vector<Linha> cab = Linhas(sessao, kViagem, chave);
  if (cab.empty()) return;  // company, region or the company's postal code not found: the trip stays empty
  const Linha& t = cab[0];
  const std::string romaneio = InteiroTexto(sequencialRomaneio);
  const std::vector<Linha> notas =
      Linhas(sessao, std::string(kNotas) + (t["TRANSBORDO"].AsInteger() != 0 ? kNotasDosTransbordos : kNotasDoRomaneio),
             chave);
  if (notas.empty())
    throw ViagemRecusada("O romaneio " + romaneio +
                         " não possui nota fiscal aprovada: a viagem não foi enviada ao monitoramento.");

  // One stop per delivery point, an order without one per client: each invoice in one stop.
  std::vector<Parada> paradas;
  std::map<std::string, size_t> indice;
  db::TDateTime previsao = 0;
  for (const Linha& n : notas) {
    const std::string k = n["SEQUENCIAL_LOCAL_ENTREGA"].IsNull()
                              ? "C" + InteiroTexto(n["CODIGO_CLIENTE"].AsFloat())
                              : "L" + InteiroTexto(n["SEQUENCIAL_LOCAL_ENTREGA"].AsFloat());
    auto [it, novo] = indice.emplace(k, paradas.size());
    if (novo) paradas.push_back({k, 0, {}});
    Parada& p = paradas[it->second];
    p.sequencia = std::max(p.sequencia, Inteiro(n["ORDEM_CARREGAMENTO"]));
    p.notas.push_back(&n);
    if (const auto d = Data(n["DATA_PREVISTA"])) previsao = std::max(previsao, *d);
  }
  std::stable_sort(paradas.begin(), paradas.end(),
                   [](const Parada& a, const Parada& b) { return a.sequencia < b.sequencia; });

  viagem.Identificador(romaneio);
  viagem.IdCliente(0);
  viagem.IdEmbarcador(0);
  viagem.IdUnidade(0);
  viagem.IdCooperativa(0);
  viagem.CNPJUnidade(Texto(t["CNPJ_UNIDADE"]));
  viagem.IdTransportadora(Inteiro(t["SEQUENCIAL_TRANSPORTADORA"]));
  viagem.CodigoOrigem(t["CODIGO_MUNICIPIO_IBGE"].IsNull() ? std::string() : InteiroTexto(t["CODIGO_MUNICIPIO_IBGE"].AsFloat()));
  viagem.Origem(kUmEspaco);
  viagem.CodigoDestino(t["SEQUENCIAL_REGIAO_VENDA"].IsNull() ? std::string()
                                                             : InteiroTexto(t["SEQUENCIAL_REGIAO_VENDA"].AsFloat()));
  viagem.Destino(Texto(t["DESTINO"]));
  viagem.TemperaturaMinima(Inteiro(t["TEMPERATURA_MINIMA"]));
  viagem.TemperaturaMaxima(Inteiro(t["TEMPERATURA_MAXIMA"]));
  viagem.Produto(kUmEspaco);
  viagem.Observacoes(kUmEspaco);
  viagem.Motorista(Texto(t["MOTORISTA"]));
  viagem.Placa(Texto(t["PLACA_VEICULO"]));
  viagem.FoneMotorista(Texto(t["FONE"]));
  viagem.Tipo(Texto(t["TIPO_MONITORAMENTO"]));
  if (!t["PESO_BRUTO"].IsNull()) viagem.Peso(Decimal(t["PESO_BRUTO"], 3));
  viagem.Cubagem(ct::Decimal::FromScaled(0, 0));
  viagem.ViagemPrioritaria(0);

  const ct::DateTime estimativa = DataUtc(previsao);
  const db::TDateTime agora = sessao.QueryValue("SELECT SYSDATE FROM DUAL").AsFloat();
  double valorViagem = 0;
  std::vector<sivirafull::Entrega> entregas;
  for (const Parada& p : paradas) {
    const Linha& a = *p.notas.front();
    sivirafull::Entrega e;
    e.Sequencia(static_cast<std::int16_t>(p.sequencia));
    std::string codigo, referencia;
    for (const Linha* n : p.notas) {
      codigo = std::max(codigo, Texto(n->operator[](a["SEQUENCIAL_LOCAL_ENTREGA"].IsNull() ? "CGC" : "CODIGO_LOCAL")));
      referencia = std::max(referencia, Texto((*n)["RAZAO_SOCIAL"]));
    }
    e.Codigo(codigo);
    e.Referencia(referencia);
    e.Latitude(Coordenada(Texto(a["LATITUDE"]), "Latitude"));
    e.Longitude(Coordenada(Texto(a["LONGITUDE"]), "Longitude"));
    e.EstimativaInicio(estimativa);
    e.EstimativaFim(estimativa);
    e.Cubagem(ct::Decimal::FromScaled(0, 0));
    e.Endereco(Texto(a["ENDERECO"]) + " " + Texto(a["NUMERO"]));
    e.Bairro(Texto(a["BAIRRO"]));
    e.Cidade(Texto(a["CIDADE"]));

    db::TDateTime previsaoParada = 0;
    for (const Linha* n : p.notas)
      if (const auto d = Data((*n)["DATA_PREVISTA"])) previsaoParada = std::max(previsaoParada, *d);
    const ct::DateTime estimativaNota = DataUtc(previsaoParada);
    double peso = 0, valor = 0;
    std::vector<sivirafull::NotaFiscal> nfs;
    for (const Linha* np : p.notas) {
      const Linha& n = *np;
      const std::string numero = n["NOTA_SAIDA"].IsNull() ? std::string() : InteiroTexto(n["NOTA_SAIDA"].AsFloat());
      const std::vector<Linha> itens =
          Linhas(sessao, kItens, {{"sequencial_nota_saida", n["SEQUENCIAL_NOTA_SAIDA"]}});
      if (itens.size() > 255)
        throw ViagemRecusada("A nota fiscal " + numero + " do romaneio " + romaneio + " tem " +
                             std::to_string(itens.size()) +
                             " itens, mais que os 255 que a viagem do monitoramento aceita: a viagem não foi enviada.");
      sivirafull::NotaFiscal nf;
      nf.Sequencia(static_cast<std::int16_t>(Inteiro(n["ORDEM_CARREGAMENTO"])));
      nf.Numero(numero);
      {
        long long serie = 0;
        const std::string s = Apara(Texto(n["SERIE"]));
        nf.Serie(db::TryStrToInt(s, serie) ? static_cast<int>(serie) : 0);
      }
      nf.TipoOperacao("E");
      nf.Referencia(Texto(n["RAZAO_SOCIAL"]));
      nf.EstimativaInicio(estimativaNota);
      nf.EstimativaFim(estimativaNota);
      nf.Peso(Decimal(n["PESO_BRUTO"], 3));
      nf.PesoLiquido(Decimal(n["PESO_LIQUIDO"], 3));
      nf.Valor(Decimal(n["VALOR_TOTAL"], 2));
      nf.Cubagem(ct::Decimal::FromScaled(0, 0));
      nf.Observacoes(Texto(n["OBSERVACOES_CORPO"]) + " " + Texto(n["OBSERVACOES_ADICIONAIS"]));
      nf.CodigoVendedor(n["CODIGO_REPRESENTANTE"].IsNull() ? std::string() : InteiroTexto(n["CODIGO_REPRESENTANTE"].AsFloat()));
      nf.NomeVendedor(Texto(n["NOME_VENDEDOR"]));
      nf.FoneVendedor(Texto(n["FONE_VENDEDOR"]));
      nf.EmailVendedor(Texto(n["EMAIL_VENDEDOR"]));
      nf.CodigoPromotor(kUmEspaco);
      nf.CodigoSupervisor(kUmEspaco);
      nf.CodigoGerente(kUmEspaco);
      nf.NomeSupervisor(kUmEspaco);
      nf.FoneSupervisor(kUmEspaco);
      nf.EmailSupervisor(kUmEspaco);
      nf.NomePromotor(kUmEspaco);
      nf.FonePromotor(kUmEspaco);
      nf.EmailPromotor(kUmEspaco);
      nf.NomeGerente(kUmEspaco);
      nf.FoneGerente(kUmEspaco);
      nf.EmailGerente(kUmEspaco);
      nf.DivisaoEmpresarial(1);

      const std::map<long long, Lote> lotes = LotesDoPedido(sessao, n["SEQUENCIAL_PEDIDO"].AsFloat());
      std::vector<sivirafull::Item> its;
      int seq = 0;
      for (const Linha& l : itens) {
        sivirafull::Item it;
        it.Sequencia(static_cast<std::uint8_t>(++seq));
        it.Codigo(Texto(l["CODIGO_PRODUTO"]));
        it.Descricao(Texto(l["DESCRICAO"]));
        it.Unidade(Texto(l["UNIDADE"]));
        it.Quantidade(Decimal(l["QUANTIDADE"], 4));
        it.ValorUnitario(Decimal(l["VALOR_UNITARIO"], 6));
        it.PesoUnitario(Decimal(l["PESO"], 3));
        it.PesoTotalLiquido(Decimal(l["PESO"], 3));
        it.PesoLiquidoUnitario(ct::Decimal::FromScaled(0, 0));
        it.CubagemUnitaria(ct::Decimal::FromScaled(0, 0));
        it.Lote(kUmEspaco);
        const auto b = lotes.find(l["SEQUENCIAL_PRODUTO"].AsInteger());
        it.PesoTotalBruto(ct::Decimal::FromValue(b == lotes.end() ? 0.0 : b->second.pesoBruto, 3));
        if (b != lotes.end() && b->second.validade) {
          it.ValidoAte(DataUtc(*b->second.validade));
          it.DiasValidade(static_cast<int>(std::trunc(*b->second.validade - agora)));
        }
        if (b != lotes.end() && b->second.fabricado) it.FabricadoEm(DataUtc(*b->second.fabricado));
        its.push_back(std::move(it));
      }
      nf.Itens(std::move(its));
      peso += n["PESO_BRUTO"].AsFloat();
      valor += n["VALOR_TOTAL"].AsFloat();
      nfs.push_back(std::move(nf));
    }
    e.Peso(ct::Decimal::FromValue(peso, 1));
    e.Valor(ct::Decimal::FromValue(valor, 1));
    e.NotasFiscais(std::move(nfs));
    valorViagem += valor;
    entregas.push_back(std::move(e));
  }
  // Every stop carries the same estimates: the trip's earliest start is its latest end.
  viagem.EstimativaInicio(estimativa);
  viagem.EstimativaFim(estimativa);
  viagem.Valor(ct::Decimal::FromValue(valorViagem, 1));
  viagem.Entregas(std::move(entregas));
}

// ---- envelope copies ----------------------------------------------------------

namespace {

// A decimal in general format: no trailing zeros, a point.
std::string Geral(const std::string& t) {
  if (t.find('.') == std::string::npos) return t;
  std::string s = t;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s.empty() || s == "-") return "0";
  return s;
}

// "YYYY-MM-DD hh:nn:ss" of a wire date-time (the clock time the database gave).
std::string DataCopia(const std::string& t) {
  if (t.size() < 19) return t;
  return t.substr(0, 10) + " " + t.substr(11, 8);
}

void Objeto(pugi::xml_node pai, const ct::Record& r);

void Membro(pugi::xml_node e, const ct::Member& m, const ct::Value& v) {
  switch (m.kind) {
    case ct::Kind::Text:
      if (const auto* s = std::get_if<std::string>(&v); s && !s->empty()) e.text() = s->c_str();
      break;
    case ct::Kind::Int:
    case ct::Kind::Short:
    case ct::Kind::UnsignedByte:
      e.text() = std::to_string(std::holds_alternative<std::int32_t>(v) ? std::get<std::int32_t>(v) : 0).c_str();
      break;
    case ct::Kind::Long:
      e.text() = std::to_string(std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0).c_str();
      break;
    case ct::Kind::Boolean:
      e.text() = std::holds_alternative<bool>(v) && std::get<bool>(v) ? "True" : "False";
      break;
    case ct::Kind::Decimal:
      if (const auto* d = std::get_if<ct::Decimal>(&v)) e.text() = Geral(d->text()).c_str();
      break;
    case ct::Kind::DateTime:
      if (const auto* d = std::get_if<ct::DateTime>(&v)) e.text() = DataCopia(d->text()).c_str();
      break;
    case ct::Kind::Record:
      if (const auto* r = std::get_if<std::unique_ptr<ct::Record>>(&v); r && *r)
        for (size_t i = 0; i < (*r)->type().members.size(); ++i) {
          const ct::Member& mm = (*r)->type().members[i];
          Membro(e.append_child(mm.element.c_str()), mm, (*r)->Get(i));
        }
      break;
    case ct::Kind::Array:
      if (const auto* a = std::get_if<std::unique_ptr<ct::Array>>(&v); a && *a)
        for (const ct::Value& item : (*a)->items)
          if (const auto* r = std::get_if<std::unique_ptr<ct::Record>>(&item); r && *r) Objeto(e, **r);
      break;
    default:
      break;
  }
}

// The object's element, named by its contract, with every member in order.
void Objeto(pugi::xml_node pai, const ct::Record& r) {
  pugi::xml_node e = pai.append_child(r.type().xmlName.c_str());
  for (size_t i = 0; i < r.type().members.size(); ++i) {
    const ct::Member& m = r.type().members[i];
    Membro(e.append_child(m.element.c_str()), m, r.Get(i));
  }
}

const char* NomeServico(TServico s) { return s == TServico::ImportarViagem ? "ImportarViagem" : "CancelarViagem"; }

}  // namespace

std::string GeraXmlEnvelopeMonitoramento(const ct::Record& objeto, const std::string& usuario, const std::string& ns,
                                         bool requisicao, TServico servico) {
  pugi::xml_document doc;
  pugi::xml_node env = doc.append_child("soap:Envelope");
  env.append_attribute("xmlns:soap") = "schemas.xmlsoap.org/soap/envelope/";
  env.append_attribute("xmlns:xsd") = "w3.org/2001/XMLSchema";
  env.append_attribute("xmlns:xsi") = "w3.org/2001/XMLSchema-instance";
  pugi::xml_node body = env.append_child("Body");
  const std::string nome = std::string(NomeServico(servico)) + (requisicao ? "" : "Response");
  pugi::xml_node op = body.append_child(nome.c_str());
  op.append_attribute("xmlns") = ns.c_str();
  if (requisicao) {
    op.append_child("Login").text() = usuario.c_str();
    op.append_child("Senha");  // never the password
    Objeto(op, objeto);
  } else {
    pugi::xml_node r = op.append_child(nome.c_str());
    for (size_t i = 0; i < objeto.type().members.size(); ++i) {
      const ct::Member& m = objeto.type().members[i];
      Membro(r.append_child(m.element.c_str()), m, objeto.Get(i));
    }
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  std::string texto = out.str();
  while (!texto.empty() && texto.back() == '\n') texto.pop_back();
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + texto;
}

// ---- send and cancel -------------------------------------------------------------

struct TIntegracaoMonitoramento::Parametros {
  std::string url, usuario, senha, anomalia;
};

namespace {

// Whatever text leaves here, without the password.
std::string SemSenha(std::string texto, const std::string& senha) {
  if (senha.empty()) return texto;
  for (size_t i = texto.find(senha); i != std::string::npos; i = texto.find(senha, i)) texto.replace(i, senha.size(), "***");
  return texto;
}

}  // namespace

TIntegracaoMonitoramento::TIntegracaoMonitoramento()
    : sessao_(&DataModule_Library->Database1.Session()), caFile_(sys::DeploymentSetting("caMonitoramento")) {}

TIntegracaoMonitoramento::TIntegracaoMonitoramento(db::Connection& sessao, std::string caFile)
    : sessao_(&sessao), caFile_(std::move(caFile)) {}

bool TIntegracaoMonitoramento::LeParametros(int codigoEmpresa, Parametros& p, std::string& mensagem) {
  const std::vector<Linha> r = Linhas(*sessao_,
                                      "SELECT UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, WEB_SERVICE_URL,"
                                      " WEB_SERVICE_USUARIO, WEB_SERVICE_SENHA, CODIGO_CANCELAMENTO"
                                      " FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa",
                                      {{"codigo_empresa", codigoEmpresa}});
  if (r.empty() || Inteiro(r[0]["UTILIZA_MONITORAMENTO_VIAGEM"]) != 1 || Texto(r[0]["LAYOUT_INTEGRACAO"]) != "R")
    return false;
  p.url = Apara(Texto(r[0]["WEB_SERVICE_URL"]));
  p.usuario = Apara(Texto(r[0]["WEB_SERVICE_USUARIO"]));
  const std::string gravada = Texto(r[0]["WEB_SERVICE_SENHA"]);
  p.anomalia = Texto(r[0]["CODIGO_CANCELAMENTO"]);
  if (p.url.empty()) mensagem = "URL do webservice não está parametrizado!";
  else if (p.usuario.empty()) mensagem = "O Usuário do webservice não está parametrizado!";
  else if (Apara(gravada).empty()) mensagem = "A Senha do webservice não está parametrizado!";
  else if (!RestauraSenhaIntegracao(gravada, p.senha))
    mensagem = "A Senha do webservice não pôde ser lida: grave-a de novo nos Parâmetros Comerciais.";
  return mensagem.empty();
}

std::unique_ptr<sivirafull::SiviraFullWebServiceSoap> TIntegracaoMonitoramento::Porta(const std::string& url) const {
  net::SoapSettings s;
  s.caFile = caFile_;
  s.readTimeoutMs = 60000;
  return sivirafull::GetSiviraFullWebServiceSoap(false, url, std::make_shared<net::SoapClient>(s));
}

void TIntegracaoMonitoramento::EnviaViagemMonitoramento(std::string& xmlEnvio, std::string& xmlRetorno, int& protocolo,
                                                        std::string& mensagem, bool gravar, double sequencialRomaneio,
                                                        int codigoEmpresa) {
  xmlEnvio.clear();
  xmlRetorno.clear();
  mensagem.clear();
  protocolo = -1;
  Parametros p;
  if (!LeParametros(codigoEmpresa, p, mensagem)) return;
  try {
    auto porta = Porta(p.url);
    sivirafull::Viagem viagem;
    MontaViagemMonitoramento(viagem, sequencialRomaneio, *sessao_);
    xmlEnvio = GeraXmlEnvelopeMonitoramento(viagem.record(), p.usuario, p.url, true, TServico::ImportarViagem);
    const auto r = porta->ImportarViagem(p.usuario, p.senha, viagem);
    if (!r) throw std::runtime_error("o serviço não devolveu o retorno da viagem.");
    xmlRetorno = SemSenha(GeraXmlEnvelopeMonitoramento(r->record(), p.usuario, p.url, false, TServico::ImportarViagem), p.senha);
    protocolo = r->Id();
    mensagem = SemSenha(std::to_string(r->Id()) + " - " + r->Mensagem(), p.senha);
    if (gravar) GravaEnvioMonitoramento(xmlEnvio, xmlRetorno, r->Id(), sequencialRomaneio);
  } catch (const ViagemRecusada& e) {
    mensagem = e.what();
  } catch (const std::exception& e) {
    mensagem = SemSenha("Falha no envio do XML. Erro: " + std::string(e.what()), p.senha);
  }
}

void TIntegracaoMonitoramento::CancelaViagemMonitoramento(int idViagem, const std::string& identificador,
                                                          const std::string& cnpj, std::string& mensagem, bool gravar,
                                                          int& protocolo, std::string& xmlRetorno, int codigoEmpresa) {
  mensagem.clear();
  xmlRetorno.clear();
  protocolo = -1;
  Parametros p;
  if (!LeParametros(codigoEmpresa, p, mensagem)) return;
  try {
    auto porta = Porta(p.url);
    const auto r = porta->CancelarViagem(p.usuario, p.senha, idViagem, identificador, cnpj, p.anomalia);
    if (!r) throw std::runtime_error("o serviço não devolveu o retorno do cancelamento.");
    xmlRetorno = SemSenha(GeraXmlEnvelopeMonitoramento(r->record(), p.usuario, p.url, false, TServico::CancelarViagem), p.senha);
    protocolo = r->Id();
    mensagem = SemSenha(std::to_string(r->Id()) + " - " + r->Mensagem(), p.senha);
    if (gravar) {
      double romaneio = 0;
      if (!db::TryStrToFloat(Apara(identificador), romaneio))
        throw std::runtime_error("Romaneio inválido: \"" + identificador + "\".");
      GravaCancelamentoMonitoramento(r->Id(), romaneio);
    }
  } catch (const std::exception& e) {
    mensagem = SemSenha("Falha no envio do XML. Erro: " + std::string(e.what()), p.senha);
  }
}

void TIntegracaoMonitoramento::GravaEnvioMonitoramento(const std::string& xmlEnvio, const std::string& xmlRetorno,
                                                       int id, double romaneio) {
  if (id < 1)
    sessao_->ExecuteWith(
        "UPDATE TALVO_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = :envio, XML_RETORNO_MONITORAMENTO = :retorno,"
        " STATUS_MONITORAMENTO = 'P', DATA_ENVIO_MONITORAMENTO = NULL, USUARIO_ENVIO_MONITORAMENTO = NULL,"
        " PROTOCOLO_ENVIO_MONI = NULL WHERE SEQUENCIAL_ROMANEIO = :romaneio",
        {{"envio", xmlEnvio}, {"retorno", xmlRetorno}, {"romaneio", db::Value(romaneio)}});
  else
    sessao_->ExecuteWith(
        "UPDATE TALVO_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = :envio, XML_RETORNO_MONITORAMENTO = :retorno,"
        " STATUS_MONITORAMENTO = 'A', DATA_ENVIO_MONITORAMENTO = SYSDATE, USUARIO_ENVIO_MONITORAMENTO = USER,"
        " PROTOCOLO_ENVIO_MONI = :protocolo WHERE SEQUENCIAL_ROMANEIO = :romaneio",
        {{"envio", xmlEnvio}, {"retorno", xmlRetorno}, {"protocolo", id}, {"romaneio", db::Value(romaneio)}});
}

// A refused cancellation changes nothing: the trip still exists at the
// service, so the load list stays accepted ("A") and is not sent again.
void TIntegracaoMonitoramento::GravaCancelamentoMonitoramento(int id, double romaneio) {
  if (id <= 0) return;
  sessao_->ExecuteWith(
      "UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'C', DATA_CANCELAMENTO_MONI = SYSDATE,"
      " USUARIO_CANCELAMENTO_MONI = USER WHERE SEQUENCIAL_ROMANEIO = :romaneio",
      {{"romaneio", db::Value(romaneio)}});
}

void ExibeLogMonitoramento(ui::RichLog& log, const std::string& texto, int cor) {
  log.AddLine(texto, QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF), cor != 0);
  if (log.isVisible() && log.isEnabled()) log.setFocus();
  log.repaint();
  QCoreApplication::processEvents();
}
