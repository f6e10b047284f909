#include "platform/report/Modelo.h"

#include <QColor>

#include <nlohmann/json.hpp>

namespace report {

using nlohmann::json;

namespace {

const char* NomeTipo(TipoElemento t) {
  switch (t) {
    case TipoElemento::Texto: return "texto";
    case TipoElemento::Campo: return "campo";
    case TipoElemento::Agregado: return "agregado";
    case TipoElemento::Linha: return "linha";
    case TipoElemento::Retangulo: return "retangulo";
    case TipoElemento::Imagem: return "imagem";
  }
  return "texto";
}

TipoElemento TipoDe(const std::string& s) {
  for (TipoElemento t : {TipoElemento::Texto, TipoElemento::Campo, TipoElemento::Agregado,
                         TipoElemento::Linha, TipoElemento::Retangulo, TipoElemento::Imagem})
    if (s == NomeTipo(t)) return t;
  throw ErroRelatorio("Tipo de elemento desconhecido no modelo do relatório: \"" + s + "\"");
}

const char* NomeAlinhamento(Alinhamento a) {
  switch (a) {
    case Alinhamento::Esquerda: return "esquerda";
    case Alinhamento::Centro: return "centro";
    case Alinhamento::Direita: return "direita";
  }
  return "esquerda";
}

Alinhamento AlinhamentoDe(const std::string& s) {
  for (Alinhamento a : {Alinhamento::Esquerda, Alinhamento::Centro, Alinhamento::Direita})
    if (s == NomeAlinhamento(a)) return a;
  throw ErroRelatorio("Alinhamento desconhecido no modelo do relatório: \"" + s + "\"");
}

const std::vector<std::string> kFuncoes = {"soma", "contagem", "media", "minimo", "maximo"};

// Reading helpers: a missing key keeps the default; a key of the wrong kind
// is an error of the design, reported with its name.
template <typename T>
void Le(const json& j, const char* chave, T& destino) {
  auto it = j.find(chave);
  if (it == j.end() || it->is_null()) return;
  try {
    destino = it->get<T>();
  } catch (const json::exception&) {
    throw ErroRelatorio(std::string("Valor inválido para \"") + chave + "\" no modelo do relatório");
  }
}

json FonteJson(const Fonte& f) {
  json j = {{"familia", f.familia}, {"tamanho", f.tamanho}};
  if (f.negrito) j["negrito"] = true;
  if (f.italico) j["italico"] = true;
  if (f.sublinhado) j["sublinhado"] = true;
  if (!f.cor.empty()) j["cor"] = f.cor;
  return j;
}

Fonte FonteDe(const json& j, Fonte f) {
  if (!j.is_object()) throw ErroRelatorio("Fonte inválida no modelo do relatório");
  Le(j, "familia", f.familia);
  Le(j, "tamanho", f.tamanho);
  Le(j, "negrito", f.negrito);
  Le(j, "italico", f.italico);
  Le(j, "sublinhado", f.sublinhado);
  Le(j, "cor", f.cor);
  if (!f.cor.empty() && !QColor::isValidColorName(QString::fromStdString(f.cor)))
    throw ErroRelatorio("Cor de fonte inválida no modelo do relatório: " + f.cor);
  if (f.tamanho <= 0) throw ErroRelatorio("Tamanho de fonte inválido no modelo do relatório");
  return f;
}

json ElementoJson(const Elemento& e) {
  json j = {{"tipo", NomeTipo(e.tipo)}, {"x", e.x}, {"y", e.y}, {"largura", e.largura},
            {"altura", e.altura}};
  auto texto = [&](const char* k, const std::string& v) {
    if (!v.empty()) j[k] = v;
  };
  texto("texto", e.texto);
  texto("campo", e.campo);
  texto("formato", e.formato);
  texto("funcao", e.funcao);
  texto("dados", e.dados);
  texto("imagem", e.imagem);
  texto("arquivo", e.arquivo);
  if (e.alinhamento != Alinhamento::Esquerda) j["alinhamento"] = NomeAlinhamento(e.alinhamento);
  if (e.fonte) j["fonte"] = FonteJson(*e.fonte);
  if (e.quebraLinha) j["quebraLinha"] = true;
  if (e.borda) j["borda"] = true;
  if (e.espessura != Elemento{}.espessura) j["espessura"] = e.espessura;
  if (!e.preenchimentos.empty()) j["preenchimentos"] = e.preenchimentos;
  return j;
}

Elemento ElementoDe(const json& j, const Fonte& padrao) {
  if (!j.is_object()) throw ErroRelatorio("Elemento inválido no modelo do relatório");
  Elemento e;
  std::string tipo = "texto", alinhamento = "esquerda";
  Le(j, "tipo", tipo);
  e.tipo = TipoDe(tipo);
  Le(j, "x", e.x);
  Le(j, "y", e.y);
  Le(j, "largura", e.largura);
  Le(j, "altura", e.altura);
  Le(j, "texto", e.texto);
  Le(j, "campo", e.campo);
  Le(j, "formato", e.formato);
  Le(j, "funcao", e.funcao);
  Le(j, "dados", e.dados);
  Le(j, "imagem", e.imagem);
  Le(j, "arquivo", e.arquivo);
  Le(j, "alinhamento", alinhamento);
  e.alinhamento = AlinhamentoDe(alinhamento);
  if (auto it = j.find("fonte"); it != j.end()) e.fonte = FonteDe(*it, padrao);
  Le(j, "quebraLinha", e.quebraLinha);
  Le(j, "borda", e.borda);
  Le(j, "espessura", e.espessura);
  if (auto it = j.find("preenchimentos"); it != j.end()) {
    if (!it->is_array()) throw ErroRelatorio("Preenchimentos inválidos no modelo do relatório");
    for (const json& c : *it) {
      if (!c.is_string() || !QColor::isValidColorName(QString::fromStdString(c.get<std::string>())))
        throw ErroRelatorio("Cor de preenchimento inválida no modelo do relatório: " + c.dump());
      e.preenchimentos.push_back(c.get<std::string>());
    }
  }
  if ((e.tipo == TipoElemento::Campo || e.tipo == TipoElemento::Agregado) && e.campo.empty() &&
      !(e.tipo == TipoElemento::Agregado && e.funcao == "contagem"))
    throw ErroRelatorio(std::string("Elemento \"") + tipo + "\" sem campo no modelo do relatório");
  if (e.tipo == TipoElemento::Agregado) {
    bool conhecida = false;
    for (const auto& f : kFuncoes) conhecida = conhecida || f == e.funcao;
    if (!conhecida)
      throw ErroRelatorio("Função de agregação desconhecida no modelo do relatório: \"" + e.funcao + "\"");
  }
  return e;
}

json BandaJson(const Banda& b) {
  json els = json::array();
  for (const auto& e : b.elementos) els.push_back(ElementoJson(e));
  return {{"altura", b.altura}, {"elementos", els}};
}

Banda BandaDe(const json& j, const Fonte& padrao) {
  if (!j.is_object()) throw ErroRelatorio("Banda inválida no modelo do relatório");
  Banda b;
  Le(j, "altura", b.altura);
  if (auto it = j.find("elementos"); it != j.end()) {
    if (!it->is_array()) throw ErroRelatorio("Elementos inválidos no modelo do relatório");
    for (const auto& e : *it) b.elementos.push_back(ElementoDe(e, padrao));
  }
  return b;
}

void BandaOpcional(const json& j, const char* chave, Banda& b, const Fonte& padrao) {
  if (auto it = j.find(chave); it != j.end() && !it->is_null()) b = BandaDe(*it, padrao);
}

}  // namespace

std::pair<double, double> Modelo::TamanhoMm() const {
  static const std::vector<std::pair<std::string, std::pair<double, double>>> kTamanhos = {
      {"A4", {210, 297}}, {"A3", {297, 420}}, {"A5", {148, 210}},
      {"Letter", {215.9, 279.4}}, {"Legal", {215.9, 355.6}}};
  if (pagina.largura > 0 && pagina.altura > 0)
    return pagina.paisagem ? std::pair{pagina.altura, pagina.largura} : std::pair{pagina.largura, pagina.altura};
  for (const auto& [nome, mm] : kTamanhos)
    if (nome == pagina.tamanho)
      return pagina.paisagem ? std::pair{mm.second, mm.first} : mm;
  throw ErroRelatorio("Tamanho de página desconhecido: \"" + pagina.tamanho + "\"");
}

double Modelo::LarguraUtilMm() const {
  return TamanhoMm().first - pagina.margemEsquerda - pagina.margemDireita;
}

Modelo Modelo::DeJson(const std::string& texto) {
  json j;
  try {
    j = json::parse(texto);
  } catch (const json::parse_error& e) {
    throw ErroRelatorio(std::string("Modelo de relatório inválido: ") + e.what());
  }
  if (!j.is_object()) throw ErroRelatorio("Modelo de relatório inválido: não é um objeto JSON");
  Modelo m;
  Le(j, "titulo", m.titulo);
  Le(j, "dados", m.dados);
  Le(j, "separadorDecimal", m.separadorDecimal);
  Le(j, "separadorMilhar", m.separadorMilhar);
  Le(j, "imprimeSeVazio", m.imprimeSeVazio);
  if (auto it = j.find("fonte"); it != j.end()) m.fonte = FonteDe(*it, m.fonte);
  if (auto it = j.find("pagina"); it != j.end()) {
    std::string orientacao = "retrato";
    Le(*it, "tamanho", m.pagina.tamanho);
    Le(*it, "largura", m.pagina.largura);
    Le(*it, "altura", m.pagina.altura);
    if ((it->contains("largura") || it->contains("altura")) && !(m.pagina.largura > 0 && m.pagina.altura > 0))
      throw ErroRelatorio("Tamanho de página inválido: largura e altura em milímetros, ambas maiores que zero");
    Le(*it, "orientacao", orientacao);
    if (orientacao != "retrato" && orientacao != "paisagem")
      throw ErroRelatorio("Orientação de página desconhecida: \"" + orientacao + "\"");
    m.pagina.paisagem = orientacao == "paisagem";
    if (auto mg = it->find("margens"); mg != it->end()) {
      Le(*mg, "esquerda", m.pagina.margemEsquerda);
      Le(*mg, "direita", m.pagina.margemDireita);
      Le(*mg, "topo", m.pagina.margemTopo);
      Le(*mg, "base", m.pagina.margemBase);
    }
  }
  m.TamanhoMm();  // an unknown size is an error of the design, not of the run
  if (auto it = j.find("bandas"); it != j.end()) {
    BandaOpcional(*it, "titulo", m.bandaTitulo, m.fonte);
    BandaOpcional(*it, "cabecalhoPagina", m.cabecalhoPagina, m.fonte);
    BandaOpcional(*it, "cabecalhoColunas", m.cabecalhoColunas, m.fonte);
    BandaOpcional(*it, "detalhe", m.detalhe, m.fonte);
    BandaOpcional(*it, "resumo", m.resumo, m.fonte);
    BandaOpcional(*it, "rodapePagina", m.rodapePagina, m.fonte);
  }
  if (auto it = j.find("grupos"); it != j.end()) {
    for (const auto& g : *it) {
      Grupo grupo;
      Le(g, "campo", grupo.campo);
      if (grupo.campo.empty()) throw ErroRelatorio("Grupo sem campo no modelo do relatório");
      Le(g, "novaPagina", grupo.novaPagina);
      Le(g, "porPagina", grupo.porPagina);
      Le(g, "repeteCabecalho", grupo.repeteCabecalho);
      BandaOpcional(g, "cabecalho", grupo.cabecalho, m.fonte);
      BandaOpcional(g, "rodape", grupo.rodape, m.fonte);
      m.grupos.push_back(std::move(grupo));
    }
  }
  if (auto it = j.find("subdetalhes"); it != j.end()) {
    for (const auto& s : *it) {
      SubDetalhe sub;
      Le(s, "dados", sub.dados);
      if (sub.dados.empty()) throw ErroRelatorio("Sub-detalhe sem dados no modelo do relatório");
      if (auto lg = s.find("ligacao"); lg != s.end())
        for (const auto& par : *lg) {
          std::string mestre, detalhe;
          Le(par, "mestre", mestre);
          Le(par, "detalhe", detalhe);
          if (mestre.empty() || detalhe.empty())
            throw ErroRelatorio("Ligação de sub-detalhe incompleta no modelo do relatório");
          sub.ligacao.emplace_back(mestre, detalhe);
        }
      BandaOpcional(s, "cabecalho", sub.cabecalho, m.fonte);
      BandaOpcional(s, "detalhe", sub.detalhe, m.fonte);
      BandaOpcional(s, "rodape", sub.rodape, m.fonte);
      Le(s, "cabecalhoSemLinhas", sub.cabecalhoSemLinhas);
      m.subdetalhes.push_back(std::move(sub));
    }
  }
  return m;
}

std::string Modelo::ParaJson() const {
  json j;
  j["titulo"] = titulo;
  j["dados"] = dados;
  j["separadorDecimal"] = separadorDecimal;
  j["separadorMilhar"] = separadorMilhar;
  j["imprimeSeVazio"] = imprimeSeVazio;
  j["fonte"] = FonteJson(fonte);
  j["pagina"] = {{"tamanho", pagina.tamanho},
                 {"orientacao", pagina.paisagem ? "paisagem" : "retrato"},
                 {"margens",
                  {{"esquerda", pagina.margemEsquerda},
                   {"direita", pagina.margemDireita},
                   {"topo", pagina.margemTopo},
                   {"base", pagina.margemBase}}}};
  if (pagina.largura > 0 && pagina.altura > 0) {
    j["pagina"]["largura"] = pagina.largura;
    j["pagina"]["altura"] = pagina.altura;
  }
  json bandas = json::object();
  auto banda = [&](const char* k, const Banda& b) {
    if (!b.Vazia()) bandas[k] = BandaJson(b);
  };
  banda("titulo", bandaTitulo);
  banda("cabecalhoPagina", cabecalhoPagina);
  banda("cabecalhoColunas", cabecalhoColunas);
  banda("detalhe", detalhe);
  banda("resumo", resumo);
  banda("rodapePagina", rodapePagina);
  j["bandas"] = bandas;
  json gs = json::array();
  for (const auto& g : grupos) {
    json jg = {{"campo", g.campo}, {"novaPagina", g.novaPagina}};
    if (g.repeteCabecalho) jg["repeteCabecalho"] = true;
    if (g.porPagina > 0) jg["porPagina"] = g.porPagina;
    if (!g.cabecalho.Vazia()) jg["cabecalho"] = BandaJson(g.cabecalho);
    if (!g.rodape.Vazia()) jg["rodape"] = BandaJson(g.rodape);
    gs.push_back(jg);
  }
  j["grupos"] = gs;
  json ss = json::array();
  for (const auto& s : subdetalhes) {
    json js = {{"dados", s.dados}};
    json lg = json::array();
    for (const auto& [mestre, detalhe] : s.ligacao) lg.push_back({{"mestre", mestre}, {"detalhe", detalhe}});
    js["ligacao"] = lg;
    if (!s.cabecalho.Vazia()) js["cabecalho"] = BandaJson(s.cabecalho);
    if (!s.detalhe.Vazia()) js["detalhe"] = BandaJson(s.detalhe);
    if (!s.rodape.Vazia()) js["rodape"] = BandaJson(s.rodape);
    if (s.cabecalhoSemLinhas) js["cabecalhoSemLinhas"] = true;
    ss.push_back(js);
  }
  j["subdetalhes"] = ss;
  return j.dump(2);
}

}  // namespace report
